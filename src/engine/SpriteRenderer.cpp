/*
 * Turns a sprite component's fields into draw calls: one when no mask applies or the inside of one
 * is wanted, up to four clipped ones when the outside is. The world bounds use the same size and
 * pivot as the draw, so the strips around a mask reach as far as the sprite does. The tweens at
 * the end work on the tint through a raw pointer that is also their target.
 */
#include "engine/SpriteRenderer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/SpriteMask.h"

Vec2 SpriteRenderer::DrawSize() const {
    if (sizeOverride) return *sizeOverride;
    return sprite ? sprite->size() : Vec2{};
}

void SpriteRenderer::Draw(Renderer& renderer) {
    GameObject* go = gameObject();
    if (!sprite || !go || color.a <= 0.f) return;
    SpriteDraw d;
    d.sprite = sprite.get();
    d.transform = go->LocalToWorld();
    d.size = DrawSize();
    d.pivot = sprite->pivot();
    d.tint = color;
    d.flipX = flipX;
    d.flipY = flipY;
    const SpriteMask* mask =
        maskInteraction == SpriteMaskInteraction::None ? nullptr : SpriteMask::Find(go);
    if (!mask) {
        renderer.DrawSprite(d);
        return;
    }
    const Rect m = mask->WorldBounds();
    if (maskInteraction == SpriteMaskInteraction::VisibleInsideMask) {
        // d.clip points at a local, which lives only until this function returns.
        d.clip = &m;
        renderer.DrawSprite(d);
        return;
    }
    // Outside a rectangle is four rectangles around it; each draw keeps one of them.
    Rect bounds;
    if (!WorldBounds(bounds)) return;
    // The outer box covers sprite and mask with one unit to spare: a sprite from 0 to 10 and a
    // mask from 4 to 6 give x0 = -1 and x1 = 11.
    const float x0 = std::min(bounds.x, m.x) - 1, y0 = std::min(bounds.y, m.y) - 1;
    const float x1 = std::max(bounds.x + bounds.w, m.x + m.w) + 1,
                y1 = std::max(bounds.y + bounds.h, m.y + m.h) + 1;
    const Rect around[4] = {
        {x0, m.y + m.h, x1 - x0, y1 - (m.y + m.h)},  // above
        {x0, y0, x1 - x0, m.y - y0},                 // below
        {x0, m.y, m.x - x0, m.h},                    // left
        {m.x + m.w, m.y, x1 - (m.x + m.w), m.h},     // right
    };
    for (const Rect& r : around) {
        if (r.w <= 0 || r.h <= 0 || !r.Overlaps(bounds)) continue;
        d.clip = &r;
        renderer.DrawSprite(d);
    }
}

bool SpriteRenderer::WorldBounds(Rect& out) const {
    const GameObject* go = gameObject();
    if (!sprite || !go) return false;
    const Vec2 size = DrawSize();
    const Vec2 pivot = sprite->pivot();
    const Affine& t = go->LocalToWorld();
    // The pivot is a fraction of the size: 0.5, 0.5 on a size of 4 by 2 puts the rectangle's
    // corner at -2, -1.
    out = t.Bounds({-pivot.x * size.x, -pivot.y * size.y, size.x, size.y});
    return true;
}

namespace Tweens {

Tween& SpriteColor(SpriteRenderer* sprite, Color to, float duration) {
    return ColorTo(
        sprite, [sprite] { return sprite->color; }, [sprite](Color c) { sprite->color = c; }, to,
        duration);
}

Tween& SpriteFade(SpriteRenderer* sprite, float alpha, float duration) {
    return Float(
        sprite, [sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; },
        alpha, duration);
}

}  // namespace Tweens
