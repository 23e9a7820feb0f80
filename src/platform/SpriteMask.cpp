/*
 * Sizes a mask from a sprite, works out the upright world rectangle around it, and finds the mask
 * nearest to an object.
 */
#include "platform/SpriteMask.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Sprite.h"

void SpriteMask::FitSprite(const Sprite& sprite) {
    size = sprite.size();
    pivot = sprite.pivot();
}

Rect SpriteMask::WorldBounds() const {
    const GameObject* go = gameObject();
    if (!go) return {};
    const Affine& t = go->LocalToWorld();
    const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    // Rotation moves the extremes, so every corner counts: a 2 by 1 mask centred on the origin and
    // turned 90 degrees gives {-0.5, -1, 1, 2}.
    const Vec3 c[4] = {t.Apply({x0, y0, 0}), t.Apply({x0 + size.x, y0, 0}),
                       t.Apply({x0, y0 + size.y, 0}), t.Apply({x0 + size.x, y0 + size.y, 0})};
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vec3& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Starts at go itself and climbs; a disabled mask is passed over in favour of one further up.
const SpriteMask* SpriteMask::Find(const GameObject* go) {
    for (; go; go = go->parent())
        if (const SpriteMask* mask = go->GetComponent<SpriteMask>(); mask && mask->enabled())
            return mask;
    return nullptr;
}
