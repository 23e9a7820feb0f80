/*
 * Sizes a mask, computes its world bounds and walks up the parents to find the one that applies.
 */
#include "engine/SpriteMask.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Sprite.h"

void SpriteMask::FitSprite(const Sprite& sprite) {
    size = sprite.size();
    pivot = sprite.pivot();
}

Rect SpriteMask::WorldBounds() const {
    const GameObject* go = gameObject();
    if (!go) return {};
    const Affine& t = go->LocalToWorld();
    // The pivot sits at the local origin: size 2 x 4 with a centred pivot starts at (-1, -2).
    return t.Bounds({-pivot.x * size.x, -pivot.y * size.y, size.x, size.y});
}

const SpriteMask* SpriteMask::Find(const GameObject* go) {
    for (; go; go = go->parent())
        if (const SpriteMask* mask = go->GetComponent<SpriteMask>(); mask && mask->enabled())
            return mask;
    return nullptr;
}
