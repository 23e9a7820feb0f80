// Draws a sprite on its object: tint, flips, sorting order, an optional size of its own, and how
// it meets masks (see SpriteMask for which mask applies).
#pragma once

#include <memory>
#include <optional>

#include "engine/Drawable.h"
#include "engine/Math.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Drawable {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::shared_ptr<Sprite> sprite, int order = 0)
        : sprite(std::move(sprite)) {
        sortingOrder = order;
    }

    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();  // tint, alpha included
    bool flipX = false, flipY = false;
    // Draws at this size (local units) instead of the sprite's own; the sprite's pivot still
    // applies.
    std::optional<Vec2> sizeOverride;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    // The size drawn, in local units (zero without a sprite).
    Vec2 DrawSize() const;
    void Draw(Renderer& renderer) override;
    bool WorldBounds(Rect& out) const override;
};

namespace Tweens {
// The sprite's tint (alpha included) to `to`.
Tween& SpriteColor(SpriteRenderer* sprite, Color to, float duration);
// Only the alpha of the tint.
Tween& SpriteFade(SpriteRenderer* sprite, float alpha, float duration);
}  // namespace Tweens
