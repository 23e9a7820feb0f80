/*
 * Draws a widget's picture, or a flat rounded rectangle when it has no sprite, with tint, clip and
 * partial fill. Draw takes its rectangle from LocalRect, then either fills a shape directly or
 * hands a sprite to the renderer. A radial fill without a sprite goes through a generated one,
 * cached on the image. The tweens at the end animate colour, alpha and fill amount.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/GameObject.h"
#include "engine/Sprite.h"

namespace {

float Clamp01(float v) {
    return v < 0 ? 0 : v > 1 ? 1 : v;
}

// The shape is plain white because its colour comes from the tint at draw time.
std::string RoundedRectSvg(Vec2 size, float radius) {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "<svg xmlns='http://www.w3.org/2000/svg' width='%.2f' height='%.2f'>"
                  "<rect width='%.2f' height='%.2f' rx='%.2f' fill='#ffffff'/></svg>",
                  size.x, size.y, size.x, size.y, radius);
    return buf;
}

}  // namespace

Rect Image::LocalRect() const {
    Rect r{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    if (!preserveAspect || !sprite) return r;
    const Vec2 s = sprite->size();
    if (s.x <= 0 || s.y <= 0 || size.x <= 0 || size.y <= 0) return r;
    // The smaller ratio fits the whole sprite inside. A 50 x 50 sprite in a 200 x 100 box gives k
    // = 2, so it is 100 x 100 with 50 spare on each side.
    const float k = std::min(size.x / s.x, size.y / s.y);
    const float w = s.x * k, h = s.y * k;
    return {r.x + (size.x - w) / 2, r.y + (size.y - h) / 2, w, h};
}

void Image::Draw(Renderer& renderer) {
    const Color c = DrawnColor();
    const float fill = fillMethod == FillMethod::None ? 1.f : Clamp01(fillAmount);
    if (c.a <= 0 || fill <= 0 || size.x <= 0 || size.y <= 0) return;
    Rect clip;
    const bool clipped = ClipRect(clip);
    if (clipped && (clip.w <= 0 || clip.h <= 0)) return;
    // Null means unclipped; otherwise this points at a local, valid only until Draw returns.
    const Rect* clipPtr = clipped ? &clip : nullptr;
    const Affine& toWorld = go().LocalToWorld();
    const Rect r = LocalRect();

    if (!sprite && fillMethod != FillMethod::Radial360) {
        // A straight fill of a flat shape shortens it, so the cut end keeps its round corners.
        Rect shape = r;
        if (fillMethod == FillMethod::Horizontal) {
            shape.w = r.w * fill;
            // With a width of 200 and a fill of 0.25 the shape is 50 wide, and starts 150 further
            // along when filling from the end.
            if (fillFromEnd) shape.x = r.x + r.w - shape.w;
        } else if (fillMethod == FillMethod::Vertical) {
            shape.h = r.h * fill;
            if (fillFromEnd) shape.y = r.y + r.h - shape.h;
        }
        // Limited by the shortened shape, not the full one: a 12 x 40 remainder with a corner
        // radius of 10 is drawn with 6.
        const float radius = std::min({cornerRadius, shape.w / 2, shape.h / 2});
        renderer.FillRoundedRect(toWorld, shape, std::max(radius, 0.f), c, clipPtr);
        return;
    }

    const Sprite* picture = sprite.get();
    if (!picture) {
        const float radius = std::max(0.f, std::min({cornerRadius, r.w / 2, r.h / 2}));
        // Only size and radius are part of the generated sprite, so changes of colour or fill
        // amount reuse it.
        if (!m_flatSprite || !(m_flatSize == Vec2{r.w, r.h}) || m_flatRadius != radius) {
            m_flatSprite = Sprite::FromSvg(RoundedRectSvg({r.w, r.h}, radius), {r.w, r.h},
                                           {0.5f, 0.5f}, "flat");
            m_flatSize = {r.w, r.h};
            m_flatRadius = radius;
        }
        picture = m_flatSprite.get();
        if (!picture) return;
    }
    SpriteDraw d;
    d.sprite = picture;
    // The drawn rectangle's centre, placed in local units; the pivot then sits at its middle.
    d.transform = toWorld * Affine{1, 0, 0, 1, r.x + r.w / 2, r.y + r.h / 2, 0};
    d.size = {r.w, r.h};
    d.pivot = {0.5f, 0.5f};
    d.tint = c;
    d.clip = clipPtr;
    d.fill = fillMethod;
    d.fillAmount = fill;
    d.fillFromEnd = fillFromEnd;
    renderer.DrawSprite(d);
}

namespace Tweens {

Tween& ImageColor(Image* image, Color to, float duration) {
    return ColorTo(
        image, [image] { return image->color; }, [image](Color c) { image->color = c; }, to,
        duration);
}

Tween& ImageFade(Image* image, float alpha, float duration) {
    return Float(
        image, [image] { return image->color.a; }, [image](float a) { image->color.a = a; }, alpha,
        duration);
}

Tween& Fill(Image* image, float amount, float duration) {
    // The setter clamps, so a value beyond the range is stored as 0 or 1.
    return Float(
        image, [image] { return image->fillAmount; },
        [image](float v) { image->fillAmount = Clamp01(v); }, amount, duration);
}

}  // namespace Tweens
