// An image widget: a sprite stretched over the widget's size, or, with no sprite, a flat rounded
// rectangle in its colour (the café's flat panels and bars). The fill cuts it for gauges and
// timers. Sizes are canvas units.
#pragma once

#include <memory>

#include "engine/Math.h"
#include "engine/Renderer.h"
#include "engine/Tween.h"
#include "engine/ui/Widget.h"

class Sprite;

class Image : public Widget {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.f;    // 0..1, read clamped
    bool fillFromEnd = false;  // Horizontal: from the right; Vertical: from the top
    // Fits the sprite inside the size at its own aspect, centred, instead of stretching it.
    bool preserveAspect = false;
    // Corner radius of the flat rectangle, in canvas units (capped at half the shorter side).
    float cornerRadius = 16.f;

    Image() = default;
    explicit Image(Color c) : color(c) {}
    Image(std::shared_ptr<Sprite> s, Vec2 sz) : sprite(std::move(s)) { size = sz; }

    // A multiplier a control lays over the colour (pressed, greyed) without touching `color`,
    // which stays the game's to set and to tween.
    void SetStateTint(Color tint) { m_stateTint = tint; }
    Color StateTint() const { return m_stateTint; }
    // What is drawn: colour times state tint.
    Color DrawnColor() const { return color * m_stateTint; }

    void Draw(Renderer& renderer) override;

    // The rectangle the picture covers in local units (the size, or the aspect-fitted part of it).
    Rect LocalRect() const;

private:
    Color m_stateTint = Color::White();
    // A white rounded rectangle for radial fills without a sprite, which the renderer can only
    // cut from a picture. Made again when its shape changes.
    std::shared_ptr<Sprite> m_flatSprite;
    Vec2 m_flatSize{};
    float m_flatRadius = -1.f;
};

namespace Tweens {
Tween& ImageColor(Image* image, Color to, float duration);
// Tweens the alpha of the image's colour.
Tween& ImageFade(Image* image, float alpha, float duration);
Tween& Fill(Image* image, float amount, float duration);
}  // namespace Tweens
