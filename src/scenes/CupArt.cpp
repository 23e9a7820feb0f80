#include "scenes/CupArt.h"

#include <algorithm>
#include <cmath>

#include "scenes/CupLayout.h"
#include "scenes/DrinkArt.h"
#include "scenes/GameSceneArt.h"

namespace {

using A = GameSceneArt;

// Every cup picture is 170 x 280 pixels, 100 to a world unit; the cup's own 1.7 x 2 box is its
// lower 200 pixels, so a local height L of the cup is the picture's row 180 - 100 L.
constexpr int kW = 170, kH = 280;
constexpr float kCx = 85;
constexpr float kRimRy = 9;  // the rim seen a little from above
constexpr const char* kGold = "#e2b23c";
constexpr const char* kIceEdge = "#9fd3ea";

// The inside of a glass: where the drink may stand, as a half width per row.
struct Glass {
    float rimY, floorY, baseY;  // inner rim, inner floor, outer bottom
    float rimHalf, floorHalf;   // inner half widths at the rim and the floor
    float wall = 5;             // the glass's thickness
    float HalfAt(float y) const {
        if (y <= rimY) return rimHalf;
        const float t = (y - rimY) / (floorY - rimY);
        return rimHalf + (floorHalf - rimHalf) * std::min(t, 1.f);
    }
    // The row of a height given as a fraction of the inside (0 the floor, 1 the rim).
    float YOf(float f) const { return floorY - f * (floorY - rimY); }
    float Row(float share) const { return share * (floorY - rimY); }
};

// The iced glass tapers to its foot; the mug stands straight, its handle on the right. Both
// keep their opening at the same height so every pour meets it, and their insides match the
// walls the falling pieces land on.
Glass ShapeOf(bool iced) {
    const float rimY = 180 - 100 * CupArt::kRimY;
    return iced ? Glass{rimY, 258, 276, 66, 56} : Glass{rimY, 258, 272, 60, 58};
}

// A band of drink between two rows, following the walls.
std::string Band(const Glass& g, float y0, float y1, const std::string& fill, float opacity = 1) {
    const float a = g.HalfAt(y0), b = g.HalfAt(y1);
    return A::Fmt(
        "<path d='M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z' fill='%s' opacity='%.2f'/>",
        kCx - a, y0, kCx + a, y0, kCx + b, y1, kCx - b, y1, fill.c_str(), opacity);
}

// The k-th of a spread of points between lo and hi: evenly scattered, the same every time.
float Spread(int k, float lo, float hi) {
    const float t = std::fmod(static_cast<float>(k) * 0.618f + 0.31f, 1.f);
    return lo + (hi - lo) * t;
}

std::string Dots(const Glass& g, float y0, float y1, int n, float r, const std::string& fill,
                 float opacity, bool ring) {
    std::string s;
    for (int k = 0; k < n; ++k) {
        const float y = y0 + (y1 - y0) * (0.15f + 0.7f * Spread(k * 3 + 1, 0, 1));
        const float half = g.HalfAt(y) - r - 3;
        const float x = kCx + Spread(k, -half, half);
        const float rr = r * (0.7f + 0.3f * static_cast<float>(k % 3));
        if (ring)
            s += A::Fmt(
                "<circle cx='%.1f' cy='%.1f' r='%.1f' fill='none' stroke='%s' stroke-width='1.6' "
                "opacity='%.2f'/>",
                x, y, rr, fill.c_str(), opacity);
        else
            s += A::Fmt("<circle cx='%.1f' cy='%.1f' r='%.1f' fill='%s' opacity='%.2f'/>", x, y, rr,
                        fill.c_str(), opacity);
    }
    return s;
}

std::string Cube(float x, float y, float size, int tilt, const std::string& fill, float opacity,
                 const char* edge) {
    return A::Fmt(
        "<g transform='rotate(%d %.1f %.1f)'><rect x='%.1f' y='%.1f' width='%.1f' height='%.1f' "
        "rx='%.1f' fill='%s' opacity='%.2f' stroke='%s' stroke-width='3'/>"
        "<path d='M%.1f %.1f q%.1f -%.1f %.1f -%.1f' stroke='#ffffff' stroke-width='3' "
        "fill='none' stroke-linecap='round'/></g>",
        tilt, x, y, x - size / 2, y - size / 2, size, size, size * 0.28f, fill.c_str(), opacity,
        edge, x - size * 0.3f, y - size * 0.15f, size * 0.15f, size * 0.15f, size * 0.35f,
        size * 0.1f);
}

// A whole fruit of `unit` centred at x, y, about `size` across.
std::string WholeFruit(Ingredients unit, float x, float y, float size) {
    const std::string c = DrinkArt::ColorOf(unit);
    const std::string rim = A::Shade(c, -0.35f);
    const float r = size / 2;
    switch (unit) {
        case Ingredients::FRUIT_STRAWBERRY:
            return A::Fmt(
                       "<path d='M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f "
                       "%.1f %.1f Z' fill='%s' stroke='%s' stroke-width='3'/>",
                       x, y + r, x - r * 1.3f, y - r * 0.1f, x - r * 0.7f, y - r * 1.1f, x,
                       y - r * 0.7f, x + r * 0.7f, y - r * 1.1f, x + r * 1.3f, y - r * 0.1f, x,
                       y + r, c.c_str(), rim.c_str()) +
                   A::Fmt(
                       "<path d='M%.1f %.1f l%.1f -%.1f l%.1f %.1f l%.1f -%.1f l%.1f %.1f Z' "
                       "fill='#6fae4f'/>",
                       x - r * 0.5f, y - r * 0.75f, r * 0.25f, r * 0.4f, r * 0.25f, r * 0.25f,
                       r * 0.25f, r * 0.25f, r * 0.25f, r * 0.4f) +
                   A::Fmt(
                       "<circle cx='%.1f' cy='%.1f' r='1.6' fill='#fbe38e'/><circle cx='%.1f' "
                       "cy='%.1f' r='1.6' fill='#fbe38e'/><circle cx='%.1f' cy='%.1f' r='1.6' "
                       "fill='#fbe38e'/>",
                       x - r * 0.35f, y, x + r * 0.35f, y, x, y + r * 0.45f);
        case Ingredients::FRUIT_BLUEBERRY: {
            std::string s;
            const float b = r * 0.52f;
            for (const auto& [dx, dy] : {std::pair{-0.5f, 0.3f}, {0.5f, 0.3f}, {0.f, -0.45f}})
                s += A::Fmt(
                    "<circle cx='%.1f' cy='%.1f' r='%.1f' fill='%s' stroke='%s' "
                    "stroke-width='2.5'/><circle cx='%.1f' cy='%.1f' r='%.1f' fill='#8a93c8'/>",
                    x + dx * r, y + dy * r, b, c.c_str(), rim.c_str(), x + dx * r + b * 0.3f,
                    y + dy * r - b * 0.3f, b * 0.25f);
            return s;
        }
        case Ingredients::FRUIT_MANGO:
            return A::Fmt(
                "<ellipse cx='%.1f' cy='%.1f' rx='%.1f' ry='%.1f' fill='%s' stroke='%s' "
                "stroke-width='3' transform='rotate(-18 %.1f %.1f)'/><path d='M%.1f %.1f q%.1f "
                "-%.1f %.1f -%.1f' stroke='#6fae4f' stroke-width='4' fill='none' "
                "stroke-linecap='round'/>",
                x, y, r * 1.1f, r * 0.78f, c.c_str(), rim.c_str(), x, y, x + r * 0.2f, y - r * 0.7f,
                r * 0.3f, r * 0.3f, r * 0.6f, r * 0.1f);
        case Ingredients::FRUIT_KIWI:
            return A::Fmt(
                "<circle cx='%.1f' cy='%.1f' r='%.1f' fill='%s' stroke='#7a5a3a' "
                "stroke-width='3.5'/><circle cx='%.1f' cy='%.1f' r='%.1f' fill='#e6f2c4'/>"
                "<circle cx='%.1f' cy='%.1f' r='1.5' fill='#3a2a1e'/><circle cx='%.1f' "
                "cy='%.1f' r='1.5' fill='#3a2a1e'/><circle cx='%.1f' cy='%.1f' r='1.5' "
                "fill='#3a2a1e'/><circle cx='%.1f' cy='%.1f' r='1.5' fill='#3a2a1e'/>",
                x, y, r, c.c_str(), x, y, r * 0.3f, x - r * 0.55f, y, x + r * 0.55f, y, x,
                y - r * 0.55f, x, y + r * 0.55f);
        case Ingredients::FRUIT_PEACH:
            return A::Fmt(
                "<circle cx='%.1f' cy='%.1f' r='%.1f' fill='%s' stroke='%s' stroke-width='3'/>"
                "<path d='M%.1f %.1f q-%.1f %.1f 0 %.1f' stroke='#f2a7a0' stroke-width='3' "
                "fill='none'/><path d='M%.1f %.1f q%.1f -%.1f %.1f 0 q-%.1f %.1f -%.1f 0 Z' "
                "fill='#6fae4f'/>",
                x, y, r, c.c_str(), rim.c_str(), x, y - r, r * 0.4f, r, r * 2, x, y - r, r * 0.3f,
                r * 0.4f, r * 0.7f, r * 0.3f, r * 0.2f, r * 0.7f);
        default:  // banana: two thick slices
            return A::Fmt(
                "<circle cx='%.1f' cy='%.1f' r='%.1f' fill='%s' stroke='%s' stroke-width='3'/>"
                "<circle cx='%.1f' cy='%.1f' r='%.1f' fill='#f2e6a0'/><circle cx='%.1f' "
                "cy='%.1f' r='%.1f' fill='%s' stroke='%s' stroke-width='3'/><circle cx='%.1f' "
                "cy='%.1f' r='%.1f' fill='#f2e6a0'/>",
                x - r * 0.45f, y + r * 0.1f, r * 0.6f, c.c_str(), rim.c_str(), x - r * 0.45f,
                y + r * 0.1f, r * 0.22f, x + r * 0.45f, y - r * 0.05f, r * 0.6f, c.c_str(),
                rim.c_str(), x + r * 0.45f, y - r * 0.05f, r * 0.22f);
    }
}

// Whipped cream piled over the surface, about `height` tall.
std::string Cream(const Glass& g, float y, float height) {
    const float l = kCx - g.rimHalf - 2, r = kCx + g.rimHalf + 2, h = std::max(height, 22.f);
    std::string s = A::Fmt(
        "<path d='M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f "
        "C%.1f %.1f %.1f %.1f %.1f %.1f Z' fill='#fffdf8' stroke='%s' stroke-width='4' "
        "stroke-linejoin='round'/>",
        l, y, l - 4, y - h * 0.6f, kCx - 40, y - h * 0.7f, kCx - 18, y - h * 0.72f, kCx - 10,
        y - h * 1.25f, kCx + 26, y - h * 1.2f, kCx + 22, y - h * 0.72f, kCx + 50, y - h * 0.7f,
        r + 4, y - h * 0.5f, r, y, A::kInk);
    s += A::Fmt(
        "<path d='M%.1f %.1f Q%.1f %.1f %.1f %.1f' fill='none' stroke='%s' stroke-width='3' "
        "opacity='0.25'/>",
        kCx - 36, y - h * 0.35f, kCx, y - h * 0.15f, kCx + 36, y - h * 0.35f, A::kInk);
    return s;
}

std::string Sprinkles(const Glass& g, const CupLayer& layer, float y) {
    static const char* const kRainbow[] = {"#ed1c24", "#fff200", "#22b14c", "#00a2e8"};
    std::string s;
    const float half = g.rimHalf - 8;
    for (int k = 0; k < 10; ++k) {
        const float x = kCx - half + 2 * half * Spread(k, 0, 1);
        const float yy = y + static_cast<float>((k * 7) % 9) - 4;
        const std::string c =
            layer.unit == Ingredients::TOPPING_RAINBOW ? kRainbow[k % 4] : layer.color;
        if (layer.unit == Ingredients::TOPPING_AMOND)
            s += A::Fmt(
                "<ellipse cx='%.1f' cy='%.1f' rx='7' ry='3.5' fill='%s' stroke='%s' "
                "stroke-width='1.5' transform='rotate(%d %.1f %.1f)'/>",
                x, yy, c.c_str(), A::Shade(c, -0.35f).c_str(), (k * 37) % 120 - 60, x, yy);
        else
            s += A::Fmt(
                "<rect x='%.1f' y='%.1f' width='11' height='4.5' rx='2.2' fill='%s' "
                "transform='rotate(%d %.1f %.1f)'/>",
                x - 5.5f, yy - 2.2f, c.c_str(), (k * 37) % 120 - 60, x, yy);
    }
    return s;
}

std::string Layer(const Glass& g, const CupLayer& layer, float row, int index) {
    const float y0 = g.YOf(layer.top), y1 = g.YOf(layer.bottom);
    const float mid = (y0 + y1) / 2;
    switch (layer.kind) {
        case LayerKind::Liquid:
            return Band(g, y0, y1, layer.color);
        case LayerKind::Soda:
            return Band(g, y0, y1, layer.color) +
                   Dots(g, y0, y1, 6 * layer.count, 2.6f, "#ffffff", 0.9f, false) +
                   Dots(g, y0, y1, 3 * layer.count, 3.2f, kIceEdge, 0.9f, true);
        case LayerKind::Powder:
            return Band(g, y0, y1, layer.color) + Dots(g, y0, y1, 10 * layer.count, 1.6f,
                                                       A::Shade(layer.color, -0.3f), 0.7f, false);
        case LayerKind::Blend:
            // Thick and a little frothy: pale flecks of the fruit and a darker seed or two.
            return Band(g, y0, y1, layer.color) +
                   Dots(g, y0, y1, 7 * layer.count, 1.6f, A::Shade(layer.color, 0.3f), 0.5f,
                        false) +
                   Dots(g, y0, y1, 3 * layer.count, 1.4f, A::Shade(layer.color, -0.45f), 0.8f,
                        false);
        case LayerKind::Foam: {
            // Bubbly on its top edge, so it reads as foam rather than one more band.
            std::string s = Band(g, y0, y1, layer.color);
            const float half = g.HalfAt(y0);
            for (float x = kCx - half + 6; x <= kCx + half - 5; x += 11)
                s += A::Fmt("<circle cx='%.1f' cy='%.1f' r='6.5' fill='%s'/>", x, y0,
                            layer.color.c_str());
            return s + Dots(g, y0 - 3, y1, 5, 2.2f, "#e3d5bd", 0.9f, true);
        }
        case LayerKind::Ice: {
            const float size = std::clamp(row * 1.05f, 16.f, 38.f);
            const float half = g.HalfAt(mid) - size / 2 - 3;
            std::string s;
            const int n = half > size * 1.1f ? 3 : 2;
            // Rows sit a little apart from each other, so a stack reads as many cubes.
            const float shift = (index % 2 ? 0.25f : -0.25f) * size;
            for (int k = 0; k < n; ++k) {
                const float x =
                    kCx - half + 2 * half * (static_cast<float>(k) + 0.5f) / static_cast<float>(n);
                s += Cube(std::clamp(x + shift, kCx - half, kCx + half),
                          mid + static_cast<float>((k % 2) * 3), size,
                          (k * 23 + index * 11) % 30 - 15, "#ffffff", 0.55f, kIceEdge);
            }
            return s;
        }
        case LayerKind::Fruit: {
            const float size = std::clamp(row * 1.1f, 20.f, 50.f);
            const float off = g.HalfAt(mid) * 0.38f;
            return WholeFruit(layer.unit, kCx + (index % 2 ? off : -off), mid, size);
        }
        case LayerKind::Pearl: {
            std::string s;
            const float r = std::clamp(row * 0.2f, 3.5f, 7.f);
            for (int k = 0; k < 9; ++k) {
                const float x = kCx - g.HalfAt(y1) + r + 2 +
                                static_cast<float>(k) * (2 * g.HalfAt(y1) - 2 * r - 4) / 8;
                const float y = y1 - r - 1 - static_cast<float>((k % 3) * r * 1.4);
                s += A::Fmt(
                    "<circle cx='%.1f' cy='%.1f' r='%.1f' fill='%s'/><circle cx='%.1f' "
                    "cy='%.1f' r='%.1f' fill='#ffffff' opacity='0.45'/>",
                    x, std::max(y, y0), r, layer.color.c_str(), x - r * 0.3f,
                    std::max(y, y0) - r * 0.3f, r * 0.3f);
            }
            return s;
        }
        case LayerKind::Jelly: {
            const float size = std::clamp(row * 0.7f, 10.f, 22.f);
            std::string s;
            for (int k = 0; k < 3; ++k)
                s += Cube(kCx - size * 1.3f + static_cast<float>(k) * size * 1.3f,
                          y1 - size / 2 - 2 - static_cast<float>(k % 2) * size * 0.5f, size,
                          (k * 29) % 40 - 20, layer.color, 0.85f, "#ffffff");
            return s;
        }
        case LayerKind::Cream:
            // Piped from the surface up past the rim: it sits on the drink, not in it.
            return Cream(g, g.YOf(layer.bottom) + 4, std::max(y1 - y0, row) * 1.6f + 12);
        case LayerKind::Sprinkle:
            return Sprinkles(g, layer, mid);
    }
    return {};
}

// Three wisps over a hot drink.
std::string Steam(float top) {
    std::string s;
    for (int k = 0; k < 3; ++k) {
        const float x = 58 + static_cast<float>(k) * 27;
        s += A::Fmt(
            "<path d='M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f' fill='none' stroke='#ffffff' "
            "stroke-width='6' stroke-linecap='round' opacity='0.8'/>",
            x, top, x - 10, top - 14, x + 10, top - 30, x, top - 44);
    }
    return s;
}

std::string ContentsBody(const CupLayout& layout, bool iced, bool steam) {
    const Glass g = ShapeOf(iced);
    std::string s;
    if (layout.layers.empty()) return s;
    const float share = 1.f / 10.f;  // the pieces' size when the layout gives no better one
    float row = g.Row(share);
    for (const CupLayer& layer : layout.layers)
        if (layer.count == 1 && !CupLayout::IsLiquid(layer.kind) && layer.kind != LayerKind::Foam &&
            layer.kind != LayerKind::Sprinkle)
            row = g.Row(layer.top - layer.bottom);

    // 1. The liquid, bottom first, washed with the syrups' colour, and its surface.
    std::string topColor;
    for (const CupLayer& layer : layout.layers)
        if (CupLayout::IsLiquid(layer.kind)) {
            s += Layer(g, layer, row, 0);
            topColor = layer.color;
        }
    if (!topColor.empty()) {
        const float y = g.YOf(layout.surface);
        if (!layout.tint.empty()) s += Band(g, y, g.floorY, layout.tint, layout.tintOpacity);
        s += A::Fmt("<ellipse cx='%.1f' cy='%.1f' rx='%.1f' ry='%.1f' fill='%s'/>", kCx, y,
                    g.HalfAt(y) - 1, kRimRy * 0.7f, A::Shade(topColor, 0.22f).c_str());
    }

    // 2. Foam, what sank and what floats, then what sits on top.
    int index = 0;
    for (const CupLayer& layer : layout.layers)
        if (!CupLayout::IsLiquid(layer.kind)) s += Layer(g, layer, row, index++);

    // 3. A hot drink steams over the rim.
    if (steam && !topColor.empty()) s += Steam(std::min(g.YOf(layout.level) - 12, g.rimY - 14));
    return s;
}

std::string BackBody(bool iced, bool gold) {
    const Glass g = ShapeOf(iced);
    const float ro = g.rimHalf + g.wall;
    std::string s =
        A::Fmt("<ellipse cx='%.1f' cy='%.1f' rx='%.1f' ry='6' fill='#000000' opacity='0.13'/>", kCx,
               g.baseY + 1, g.floorHalf + 18);
    // The far side of the glass seen through the drink's space, and the floor's far edge.
    s += Band(g, g.rimY, g.floorY, iced ? "#e3f2f8" : "#f4ede4", 0.6f);
    s += A::Fmt("<ellipse cx='%.1f' cy='%.1f' rx='%.1f' ry='%.1f' fill='#ffffff' opacity='0.35'/>",
                kCx, g.floorY, g.floorHalf, kRimRy * 0.6f);
    // The whole rim; the front picture draws its near half again over the drink.
    s += A::Fmt(
        "<ellipse cx='%.1f' cy='%.1f' rx='%.1f' ry='%.1f' fill='#ffffff' fill-opacity='0.3' "
        "stroke='%s' stroke-width='5'/>",
        kCx, g.rimY, ro, kRimRy, gold ? kGold : A::kInk);
    return s;
}

std::string FrontBody(bool iced, bool gold) {
    const Glass g = ShapeOf(iced);
    const float ro = g.rimHalf + g.wall, fo = g.floorHalf + g.wall;
    const char* rim = gold ? kGold : A::kInk;
    std::string s;
    if (!iced)
        // The mug's handle, behind the glass's outline where they meet.
        s += A::Fmt(
            "<path d='M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f' fill='none' stroke='%s' "
            "stroke-width='10' stroke-linecap='round'/><path d='M%.1f %.1f C%.1f %.1f %.1f %.1f "
            "%.1f %.1f' fill='none' stroke='#ffffff' stroke-width='4' stroke-linecap='round' "
            "opacity='0.7'/>",
            kCx + ro - 2, 124.f, kW - 2.f, 124.f, kW - 2.f, 214.f, kCx + fo - 2, 214.f, A::kInk,
            kCx + ro - 2, 124.f, kW - 2.f, 124.f, kW - 2.f, 214.f, kCx + fo - 2, 214.f);
    // The glass: a faint haze over what is inside, the outline, the thick foot.
    s += A::Fmt(
        "<path d='M%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f "
        "L%.1f %.1f Z' fill='#ffffff' opacity='0.14'/>",
        kCx - ro, g.rimY, kCx - fo, g.baseY - 12, kCx - fo, g.baseY, kCx - fo + 12, g.baseY,
        kCx + fo - 12, g.baseY, kCx + fo, g.baseY, kCx + fo, g.baseY - 12, kCx + ro, g.rimY);
    s += A::Fmt(
        "<path d='M%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f "
        "L%.1f %.1f' fill='none' stroke='%s' stroke-width='5' stroke-linejoin='round'/>",
        kCx - ro, g.rimY, kCx - fo, g.baseY - 12, kCx - fo, g.baseY, kCx - fo + 12, g.baseY,
        kCx + fo - 12, g.baseY, kCx + fo, g.baseY, kCx + fo, g.baseY - 12, kCx + ro, g.rimY,
        A::kInk);
    s += A::Fmt(
        "<path d='M%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f "
        "L%.1f %.1f Z' fill='#ffffff' opacity='0.45'/>",
        kCx - g.floorHalf, g.floorY, kCx - fo + 3, g.baseY - 8, kCx - fo + 4, g.baseY - 3,
        kCx - fo + 14, g.baseY - 3, kCx + fo - 14, g.baseY - 3, kCx + fo - 4, g.baseY - 3,
        kCx + fo - 3, g.baseY - 8, kCx + g.floorHalf, g.floorY);
    if (gold)
        s += A::Fmt(
            "<path d='M%.1f %.1f L%.1f %.1f' stroke='%s' stroke-width='6' "
            "stroke-linecap='round'/>",
            kCx - fo + 10, g.baseY - 4, kCx + fo - 10, g.baseY - 4, kGold);
    // The shine down the left of the glass.
    s += A::Fmt(
        "<path d='M%.1f %.1f L%.1f %.1f' stroke='#ffffff' stroke-width='7' "
        "stroke-linecap='round' opacity='0.6'/><path d='M%.1f %.1f L%.1f %.1f' "
        "stroke='#ffffff' stroke-width='3' stroke-linecap='round' opacity='0.5'/>",
        kCx - ro + 14, g.rimY + 24, kCx - fo + 12, g.baseY - 34, kCx - ro + 26, g.rimY + 30,
        kCx - ro + 24, g.rimY + 60);
    // The near half of the rim.
    s += A::Fmt(
        "<path d='M%.1f %.1f A%.1f %.1f 0 0 0 %.1f %.1f' fill='none' stroke='%s' "
        "stroke-width='5' stroke-linecap='round'/><path d='M%.1f %.1f A%.1f %.1f 0 0 0 %.1f "
        "%.1f' fill='none' stroke='#ffffff' stroke-width='2' opacity='0.8'/>",
        kCx - ro, g.rimY, ro, kRimRy, kCx + ro, g.rimY, rim, kCx - ro + 6, g.rimY + 2, ro - 6,
        kRimRy - 2, kCx + ro - 6, g.rimY + 2);
    return s;
}

std::string Document(const std::string& body) {
    return A::Open(kW, kH) + body + "</svg>";
}

// The cup's own box: the lower 200 rows of the taller pictures.
std::string BoxDocument(const std::string& body) {
    return A::Open(kW, kH - 80) + "<g transform='translate(0 -80)'>" + body + "</g></svg>";
}

}  // namespace

float CupArt::LocalY(float fraction, bool iced) {
    return (180 - ShapeOf(iced).YOf(fraction)) / 100;
}

std::string CupArt::Back(bool iced, bool gold) {
    return BoxDocument(BackBody(iced, gold));
}

std::string CupArt::Contents(const CupLayout& layout, bool iced) {
    return Document(ContentsBody(layout, iced, !iced));
}

std::string CupArt::Front(bool iced, bool gold) {
    return BoxDocument(FrontBody(iced, gold));
}

std::string CupArt::Served(const CupLayout& layout, bool iced, bool gold) {
    const Glass g = ShapeOf(iced);
    std::string s = BackBody(iced, gold) + ContentsBody(layout, iced, false);
    if (iced) {
        // A straw standing in the drink, its end out over the rim.
        const float foot = g.YOf(std::max(layout.surface * 0.4f, 0.15f));
        s += A::Fmt(
            "<path d='M%.1f %.1f L%.1f %.1f L%.1f %.1f' fill='none' stroke='%s' "
            "stroke-width='13' stroke-linecap='round' stroke-linejoin='round'/><path d='M%.1f "
            "%.1f L%.1f %.1f L%.1f %.1f' fill='none' stroke='%s' stroke-width='7' "
            "stroke-linecap='round' stroke-linejoin='round'/>",
            kCx + 8, foot, kCx + 34, 30.f, kCx + 58, 30.f, A::kInk, kCx + 8, foot, kCx + 34, 30.f,
            kCx + 58, 30.f, A::kRose);
    }
    s += FrontBody(iced, gold);
    if (!iced) {
        // A domed lid over the mug, with its sipping hole and knob.
        const float ro = g.rimHalf + g.wall + 6;
        s += A::Fmt(
            "<path d='M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z' fill='%s' "
            "stroke='%s' stroke-width='5' stroke-linejoin='round'/><rect x='%.1f' y='%.1f' "
            "width='%.1f' height='12' rx='6' fill='%s' stroke='%s' stroke-width='5'/>"
            "<rect x='%.1f' y='%.1f' width='22' height='12' rx='6' fill='%s' stroke='%s' "
            "stroke-width='4'/><ellipse cx='%.1f' cy='%.1f' rx='7' ry='3' fill='%s'/>",
            kCx - ro + 6, g.rimY - 4, kCx - ro + 10, g.rimY - 34, kCx, g.rimY - 36, kCx + ro - 10,
            g.rimY - 34, kCx + ro - 6, g.rimY - 4, A::kCream, A::kInk, kCx - ro, g.rimY - 6, 2 * ro,
            gold ? kGold : A::kCaramel, A::kInk, kCx - 11, g.rimY - 46, A::kCoffee, A::kInk,
            kCx + 30, g.rimY - 24, A::kInk);
    }
    return Document(s);
}

std::string CupArt::Shot(float level) {
    // The shot cup's own outline (sprites/game/shot_cup): its inside runs from row 24 to the
    // floor at row 71, narrowing from x 16..56 to 22..50.
    const float t = std::clamp(level, 0.f, 1.f);
    std::string s = A::Open(80, 80);
    if (t > 0) {
        const float floor = 71, top = floor - 40 * t;
        auto left = [](float y) { return 16 + (y - 24) * 6 / 47; };
        auto right = [](float y) { return 56 - (y - 24) * 6 / 47; };
        s += A::Fmt("<path d='M%.1f %.1f L%.1f %.1f L%.1f %.1f Q36 74 %.1f %.1f Z' fill='%s'/>",
                    left(top), top, right(top), top, right(floor), floor, left(floor), floor,
                    DrinkArt::ColorOf(Ingredients::COFFEE));
        // The crema on top.
        s += A::Fmt("<path d='M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z' fill='#c98b4e'/>",
                    left(top), top, right(top), top, right(top + 5), top + 5, left(top + 5),
                    top + 5);
    }
    // The glass front: a faint sheen and the shine over the shot. The cup's own sprite draws the
    // outline, and the shot stays inside it; drawn twice, the ink darkens to the shot stream's
    // colour.
    s += "<path d='M15 23 H57 L51 70 Q50 73 46 73 H26 Q22 73 21 70 Z' fill='#ffffff' "
         "opacity='0.12'/><path d='M22 30 L26 66' stroke='#ffffff' stroke-width='5' "
         "stroke-linecap='round' opacity='0.6'/></svg>";
    return s;
}

std::string CupArt::Pitcher(int drink, bool steamed) {
    std::string s = A::Open(120, 140);
    if (drink >= 0 && drink <= 2) {
        const Ingredients unit = steamed && drink == 1
                                     ? Ingredients::MILK_STEAMED
                                     : static_cast<Ingredients>(IngredientBlock::kDrink + drink);
        const std::string c = DrinkArt::ColorOf(unit);
        // The drink's surface just inside the rim, seen a little from above.
        s += A::Fmt(
            "<path d='M26 24 Q28 14 54 14 Q80 14 82 24 Z' fill='%s' stroke='%s' "
            "stroke-width='3.5' stroke-linejoin='round'/><path d='M38 19 Q48 16 58 17' "
            "stroke='#ffffff' stroke-width='3' fill='none' stroke-linecap='round' "
            "opacity='0.8'/>",
            c.c_str(), A::kInk);
        if (steamed && drink == 1) {
            // Foam heaped over the rim, with a few bubbles.
            s += "<path d='M24 24 C20 4 40 0 52 6 C62 -4 88 2 84 24 Z' fill='#fffaf2' "
                 "stroke='#4a3426' stroke-width='4' stroke-linejoin='round'/>"
                 "<circle cx='44' cy='16' r='3' fill='none' stroke='#e3d5bd' stroke-width='1.6'/>"
                 "<circle cx='62' cy='12' r='2.5' fill='none' stroke='#e3d5bd' "
                 "stroke-width='1.6'/><circle cx='70' cy='19' r='2' fill='none' "
                 "stroke='#e3d5bd' stroke-width='1.6'/>";
        }
        // A drop at the spout.
        s += A::Fmt("<circle cx='12' cy='14' r='3.5' fill='%s' stroke='%s' stroke-width='1.5'/>",
                    c.c_str(), A::Shade(c, -0.3f).c_str());
    }
    return s + "</svg>";
}
