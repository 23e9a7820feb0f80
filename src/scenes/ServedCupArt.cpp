/*
 * Draws small celebration pictures as SVG text and turns them into sprites. Each one opens a pixel
 * canvas, appends its shapes in painting order and hands the closed text to Make with a size in
 * world units and a name. The pixel size given to Open is repeated in the World call, so change
 * both together.
 */
#include "scenes/ServedCupArt.h"

#include "engine/Math.h"
#include "engine/Sprite.h"
#include "scenes/GameSceneArt.h"

namespace {

using A = GameSceneArt;

// 100 pixels of these pictures to the world unit, as the drink pictures.
constexpr float kPixelsPerUnit = 100.f;

// A side of 240 pixels becomes 2.4 units.
Vec2 World(Vec2 pixels) {
    return {pixels.x / kPixelsPerUnit, pixels.y / kPixelsPerUnit};
}

}  // namespace

std::shared_ptr<Sprite> ServedCupArt::Sparkle(const std::string& fill) {
    std::string s = A::Open(100, 100);
    s += A::Fmt(
        "<path d='M50 4 C55 38 62 45 96 50 C62 55 55 62 50 96 C45 62 38 55 4 50 C38 45 45 38 50 "
        "4 Z' fill='%s' stroke='%s' stroke-width='4' stroke-linejoin='round'/>"
        "<circle cx='50' cy='50' r='7' fill='#ffffff'/>",
        fill.c_str(), A::kInk);
    // The name takes the colour without its first character: "#f2c14e" gives "sparkle_f2c14e".
    // `fill` must not be empty, or substr throws.
    return A::Make(s + "</svg>", World({100, 100}), "sparkle_" + fill.substr(1));
}

std::shared_ptr<Sprite> ServedCupArt::Confetti(const std::string& fill) {
    std::string s = A::Open(40, 60);
    s += A::Fmt(
        "<path d='M12 6 C30 14 6 30 24 38 C36 44 22 52 28 56' fill='none' stroke='%s' "
        "stroke-width='10' stroke-linecap='round'/>",
        fill.c_str());
    return A::Make(s + "</svg>", World({40, 60}), "confetti_" + fill.substr(1));
}

std::string ServedCupArt::ClearBadgeSvg() {
    const std::string ink = A::kInk;
    std::string s = A::Open(240, 240);
    // Two laurel branches round a golden cup.
    for (int side : {-1, 1}) {
        for (int k = 0; k < 5; ++k) {
            // From k = 0 to 4 the leaves climb from y 200 to 64 while their distance from the
            // centre line x = 120 shrinks from 84 to 60. The right branch turns from 20 to -84
            // degrees; `side` mirrors both offset and turn for the left.
            const float angle = 200.f - 26.f * static_cast<float>(k);
            const float x = 120.f + static_cast<float>(side) * (84.f - 6.f * static_cast<float>(k));
            const float y = 200.f - 34.f * static_cast<float>(k);
            s += A::Fmt(
                "<ellipse cx='%.1f' cy='%.1f' rx='13' ry='24' fill='%s' stroke='%s' "
                "stroke-width='4' transform='rotate(%.1f %.1f %.1f)'/>",
                x, y, A::kMint, ink.c_str(), static_cast<float>(side) * (angle - 180.f), x, y);
        }
    }
    s += A::Fmt(
        "<path d='M78 70 L162 70 L152 150 C150 168 90 168 88 150 Z' fill='#f2c14e' stroke='%s' "
        "stroke-width='6' stroke-linejoin='round'/>"
        "<path d='M160 86 C196 86 196 132 154 134' fill='none' stroke='%s' stroke-width='6'/>"
        "<rect x='92' y='176' width='56' height='20' rx='8' fill='%s' stroke='%s' "
        "stroke-width='5'/>"
        "<path d='M120 92 L126 108 L143 108 L129 118 L134 134 L120 124 L106 134 L111 118 L97 108 "
        "L114 108 Z' fill='#ffffff'/>",
        ink.c_str(), ink.c_str(), A::kCaramel, ink.c_str());
    return s + "</svg>";
}

std::shared_ptr<Sprite> ServedCupArt::ClearBadge() {
    return A::Make(ClearBadgeSvg(), World({240, 240}), "clear_badge");
}
