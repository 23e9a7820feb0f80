#include "scenes/PlaceDressing.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "data/Coffee.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "scenes/GameSceneArt.h"
#include "scenes/GameSceneKit.h"
#include "scenes/WorldText.h"
#include "service/GameMngr.h"
#include "stations/FridgeController.h"
#include "stations/PowderController.h"
#include "stations/SyrupController.h"
#include "stations/ToppingController.h"

namespace {

using Art = GameSceneArt;

constexpr float kPixelsPerUnit = 100.f;
constexpr const char* kWood = "#b7814a";
constexpr const char* kWoodDark = "#8d5d33";
constexpr const char* kGlass = "#eef7f6";
constexpr const char* kChalk = "#f4efe6";

// Place 0: the chalk menu on the wall over the blender and the cup, and the crate of fruit on
// the counter between the fridge and the blender.
constexpr Vec3 kMenuAt{4.35f, 1.55f, 0};
constexpr Vec2 kMenuSize{2.7f, 2.1f};
constexpr Vec3 kCrateAt{0.37f, -2.62f, 0};
constexpr Vec2 kCrateSize{1.7f, 1.1f};
// The menu's lines, in canvas units, under the chalk cup drawn at its head.
constexpr Vec3 kMenuLinesAt{0.05f, -0.21f, 0};
constexpr Vec2 kMenuLines{240, 140};
constexpr float kMenuFont = 30.f;
// Place 1: the chart of the syrups' drops, over the cup's home.
constexpr Vec3 kChartAt{6.55f, 1.45f, 0};
constexpr Vec2 kChartSize{3.0f, 2.0f};
// Place 2: the rack of powders, over the cup's home.
constexpr Vec3 kRackAt{6.2f, 1.5f, 0};
constexpr Vec2 kRackSize{3.0f, 2.3f};
// Place 3: the cups and the grinder on a shelf right of the steam wand.
constexpr Vec3 kCupsAt{5.7f, 1.65f, 0};
constexpr Vec2 kCupsSize{3.3f, 2.1f};
// Place 4: the sprinkles' jars on a shelf clear of a bottle held over the cup.
constexpr Vec3 kJarsAt{2.4f, 1.0f, 0};
constexpr Vec2 kJarsSize{3.4f, 2.0f};

// Column and row of item `i` of a grid `columns` wide.
Vec2 Cell(int i, int columns) {
    const std::div_t at = std::div(i, columns);
    return {static_cast<float>(at.rem), static_cast<float>(at.quot)};
}

std::string Hex32(Color32 c) {
    return Art::Fmt("#%02x%02x%02x", c.r, c.g, c.b);
}

std::string Document(Vec2 size) {
    return Art::Open(static_cast<int>(size.x * kPixelsPerUnit),
                     static_cast<int>(size.y * kPixelsPerUnit));
}

// A wooden shelf board `w` pixels wide at `y`, on two brackets.
std::string Board(float x, float y, float w) {
    return Art::Fmt(
        "<rect x='%.0f' y='%.0f' width='%.0f' height='16' rx='7' fill='%s' "
        "stroke='%s' stroke-width='5'/><path d='M%.0f %.0f l16 22 M%.0f %.0f l-16 22' "
        "stroke='%s' stroke-width='8' stroke-linecap='round'/>",
        x, y, w, kWood, Art::kInk, x + 30, y + 14, x + w - 30, y + 14, kWoodDark);
}

std::string ChalkMenu() {
    std::string svg = Document(kMenuSize);
    svg += Art::Fmt(
        "<rect x='6' y='6' width='258' height='198' rx='16' fill='%s' stroke='%s' "
        "stroke-width='6'/><rect x='20' y='20' width='230' height='170' rx='8' "
        "fill='#3e4d46'/>",
        kWood, Art::kInk);
    // A chalk cup with its steam at the head, and a chalk line under it.
    svg += Art::Fmt(
        "<path d='M112 30 h44 l-5 28 q-17 8 -34 0 z' fill='none' stroke='%s' "
        "stroke-width='4' stroke-linejoin='round'/><path d='M155 38 q12 0 8 12 q-3 6 "
        "-10 6' fill='none' stroke='%s' stroke-width='4'/><path d='M124 26 q-6 -6 0 "
        "-12 M140 26 q-6 -6 0 -12' fill='none' stroke='%s' stroke-width='3' "
        "stroke-linecap='round'/><path d='M40 66 H230' stroke='%s' stroke-width='3' "
        "stroke-dasharray='10 8' opacity='0.7'/>",
        kChalk, kChalk, kChalk, kChalk);
    // Chalk stars in the corners, and the chalk's ledge.
    svg += Art::Fmt(
        "<path d='M44 38 l4 9 9 1 -7 6 2 9 -8 -5 -8 5 2 -9 -7 -6 9 -1 z' fill='%s' "
        "opacity='0.8'/><rect x='150' y='184' width='40' height='8' rx='4' "
        "fill='#ffffff'/><rect x='196' y='184' width='26' height='8' rx='4' "
        "fill='#f6d98b'/></svg>",
        kChalk);
    return svg;
}

// The crate's slats in front of a heap of the fridge's fruits, one of each in its colour.
std::string FruitCrate() {
    std::string svg = Document(kCrateSize);
    const float xs[] = {32, 58, 86, 112, 138, 72};
    const float ys[] = {42, 34, 40, 32, 42, 24};
    for (std::size_t i = 0; i < FridgeController::kFruitColors.size(); ++i) {
        const Color c = FridgeController::kFruitColors[i];
        const std::string fill = Art::Hex(
            Color::FromBytes(static_cast<int>(c.r), static_cast<int>(c.g), static_cast<int>(c.b)));
        svg += Art::Fmt(
            "<circle cx='%.0f' cy='%.0f' r='17' fill='%s' stroke='%s' "
            "stroke-width='4'/><path d='M%.0f %.0f q5 -9 12 -8' stroke='#6fae4f' "
            "stroke-width='5' fill='none' stroke-linecap='round'/>",
            xs[i], ys[i], fill.c_str(), Art::Shade(fill, -0.45f).c_str(), xs[i], ys[i] - 14);
    }
    svg += Art::Fmt(
        "<rect x='8' y='48' width='154' height='56' rx='8' fill='%s' stroke='%s' "
        "stroke-width='5'/><path d='M12 66 H158 M12 84 H158' stroke='%s' "
        "stroke-width='4'/><rect x='60' y='58' width='50' height='20' rx='6' "
        "fill='#fffaf0' stroke='%s' stroke-width='3'/></svg>",
        kWood, Art::kInk, kWoodDark, Art::kInk);
    return svg;
}

// A card with a drop of each syrup in its colour, hung on a string.
std::string SyrupChart() {
    std::string svg = Document(kChartSize);
    svg += Art::Fmt(
        "<path d='M150 8 L40 44 M150 8 L260 44' stroke='%s' stroke-width='4'/>"
        "<circle cx='150' cy='8' r='6' fill='%s'/><rect x='14' y='40' width='272' "
        "height='150' rx='18' fill='#fffaf0' stroke='%s' stroke-width='6'/>"
        "<rect x='14' y='40' width='272' height='30' rx='15' fill='%s'/>",
        Art::kInk, Art::kInk, Art::kInk, Art::kMint);
    const std::size_t n = SyrupController::kColors.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::string fill = Art::Hex(SyrupController::kColors[i]);
        const float x = 42 + static_cast<float>(i) * 36.f;
        const float y = i % 2 ? 128.f : 112.f;
        svg += Art::Fmt(
            "<path d='M%.0f %.0f q-16 22 -16 34 a16 16 0 0 0 32 0 q0 -12 -16 -34 z' "
            "fill='%s' stroke='%s' stroke-width='4'/><circle cx='%.0f' cy='%.0f' "
            "r='4' fill='#ffffff' opacity='0.7'/>",
            x, y - 24, fill.c_str(), Art::Shade(fill, -0.45f).c_str(), x - 6, y + 8);
    }
    svg += "</svg>";
    return svg;
}

// A wall rack of two shelves with a small jar of each powder in its colour.
std::string PowderRack() {
    std::string svg = Document(kRackSize);
    svg += Art::Fmt(
        "<rect x='10' y='10' width='280' height='210' rx='18' fill='%s' "
        "stroke='%s' stroke-width='6'/><rect x='26' y='24' width='248' height='182' "
        "rx='10' fill='#f3e2c8'/>",
        kWood, Art::kInk);
    const std::size_t n = PowderController::kColors.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::string fill = Art::Hex(PowderController::kColors[i]);
        const float x = 44 + static_cast<float>(i % 4) * 58.f;
        const float floor = i < 4 ? 102.f : 190.f;
        svg += Art::Fmt(
            "<rect x='%.0f' y='%.0f' width='42' height='56' rx='10' fill='%s' "
            "stroke='%s' stroke-width='4'/><rect x='%.0f' y='%.0f' width='34' "
            "height='30' rx='7' fill='%s'/><rect x='%.0f' y='%.0f' width='46' "
            "height='14' rx='5' fill='%s' stroke='%s' stroke-width='4'/>",
            x, floor - 56, kGlass, Art::kInk, x + 4, floor - 34, fill.c_str(), x - 2, floor - 66,
            Art::kCaramel, Art::kInk);
    }
    svg += Board(20, 102, 260) + Board(20, 190, 260) + "</svg>";
    return svg;
}

// A stack of cups, two espresso cups and a grinder with its hopper of beans, on a shelf.
std::string CupsAndGrinder() {
    std::string svg = Document(kCupsSize);
    // Three mugs in the café's colours, two on the board and one on top of them.
    const struct {
        float x, y;
        const char* color;
    } mugs[] = {{22, 122, Art::kRose}, {66, 122, Art::kMint}, {44, 78, Art::kButter}};
    for (const auto& mug : mugs)
        svg += Art::Fmt(
            "<path d='M%.0f %.0f q12 0 10 14 q-2 8 -10 8' fill='none' stroke='%s' "
            "stroke-width='5'/><rect x='%.0f' y='%.0f' width='38' height='44' rx='9' "
            "fill='%s' stroke='%s' stroke-width='5'/><rect x='%.0f' y='%.0f' "
            "width='26' height='7' rx='3' fill='#ffffff' opacity='0.6'/>",
            mug.x + 36, mug.y + 10, Art::kInk, mug.x, mug.y, mug.color, Art::kInk, mug.x + 6,
            mug.y + 8);
    // Two espresso cups on their saucers.
    for (int i = 0; i < 2; ++i) {
        const float x = 116.f + static_cast<float>(i) * 54.f;
        svg += Art::Fmt(
            "<path d='M%.0f 130 h36 v18 q0 12 -18 12 q-18 0 -18 -12 z' fill='#fffaf0' "
            "stroke='%s' stroke-width='5'/><path d='M%.0f 136 q10 0 8 10 q-2 5 -8 5' "
            "fill='none' stroke='%s' stroke-width='4'/><rect x='%.0f' y='158' "
            "width='48' height='8' rx='4' fill='%s' stroke='%s' stroke-width='3'/>",
            x, Art::kInk, x + 36, Art::kInk, x - 6, Art::kMint, Art::kInk);
    }
    // The grinder: a glass hopper of beans on a body with its crank.
    const std::string bean = Art::Hex(Color::FromBytes(111, 64, 40));
    svg += Art::Fmt(
        "<path d='M232 28 h64 l-12 52 h-40 z' fill='%s' stroke='%s' "
        "stroke-width='5' stroke-linejoin='round'/>",
        kGlass, Art::kInk);
    const float bx[] = {250, 266, 282, 258, 274, 266};
    const float by[] = {62, 58, 62, 46, 46, 70};
    for (int i = 0; i < 6; ++i)
        svg += Art::Fmt(
            "<ellipse cx='%.0f' cy='%.0f' rx='7' ry='5' fill='%s'/><path d='M%.0f "
            "%.0f h8' stroke='%s' stroke-width='2'/>",
            bx[i], by[i], bean.c_str(), bx[i] - 4, by[i], Art::Shade(bean, -0.4f).c_str());
    svg += Art::Fmt(
        "<rect x='236' y='80' width='56' height='86' rx='12' fill='%s' stroke='%s' "
        "stroke-width='5'/><rect x='248' y='128' width='32' height='24' rx='6' "
        "fill='#fffaf0' stroke='%s' stroke-width='4'/><path d='M292 98 h18 v-18' "
        "stroke='%s' stroke-width='6' fill='none' stroke-linecap='round'/><circle "
        "cx='310' cy='76' r='7' fill='%s' stroke='%s' stroke-width='3'/>",
        Art::kCoffee, Art::kInk, Art::kInk, Art::kInk, Art::kCaramel, Art::kInk);
    svg += Board(14, 166, 302) + "</svg>";
    return svg;
}

// Jars of what the bottles sprinkle: the rainbow's rods in its own colours, chocolate chips,
// tapioca pearls and jelly cubes.
std::string SprinklesJars() {
    std::string svg = Document(kJarsSize);
    const auto jar = [&svg](float x, const char* lid) {
        svg += Art::Fmt(
            "<rect x='%.0f' y='70' width='62' height='96' rx='16' fill='%s' "
            "stroke='%s' stroke-width='5'/><rect x='%.0f' y='54' width='54' "
            "height='20' rx='7' fill='%s' stroke='%s' stroke-width='5'/>",
            x, kGlass, Art::kInk, x + 4, lid, Art::kInk);
    };
    jar(20, Art::kRose);
    for (int i = 0; i < 12; ++i) {
        const Color32 c = ToppingController::kRainbow[static_cast<std::size_t>(i) % 4];
        const float x = 34.f + Cell(i, 4).x * 10.f;
        const float y = 100.f + Cell(i, 4).y * 20.f;
        svg += Art::Fmt(
            "<rect x='%.0f' y='%.0f' width='16' height='6' rx='3' fill='%s' "
            "transform='rotate(%d %.0f %.0f)'/>",
            x, y, Hex32(c).c_str(), (i * 47) % 120 - 60, x + 8, y + 3);
    }
    jar(102, Art::kCaramel);
    for (int i = 0; i < 9; ++i)
        svg += Art::Fmt("<path d='M%.0f %.0f l8 -12 l8 12 z' fill='#6b3f2a'/>",
                        112.f + Cell(i, 3).x * 14.f, 112.f + Cell(i, 3).y * 16.f);
    jar(184, Art::kMint);
    for (int i = 0; i < 9; ++i)
        svg += Art::Fmt("<circle cx='%.0f' cy='%.0f' r='7' fill='#3a2a24'/>",
                        200.f + Cell(i, 3).x * 15.f, 108.f + Cell(i, 3).y * 16.f);
    jar(266, Art::kButter);
    for (int i = 0; i < 6; ++i)
        svg += Art::Fmt("<rect x='%.0f' y='%.0f' width='14' height='12' rx='4' fill='%s'/>",
                        278.f + Cell(i, 3).x * 14.f, 112.f + Cell(i, 3).y * 22.f,
                        i % 2 ? "#f5a25d" : "#e0674f");
    svg += Board(10, 166, 320) + "</svg>";
    return svg;
}

// The first drink of each page of the menu book, as the catalog lists them, one to a line.
std::string MenuLines() {
    std::string out;
    bool seen[4] = {};
    for (const auto& [no, coffee] : GameMngr::g_Menu) {
        const auto page = static_cast<std::size_t>(coffee.type);
        if (page >= 4 || seen[page]) continue;
        seen[page] = true;
        if (!out.empty()) out += "\n";
        out += coffee.GetName();
    }
    return out;
}

}  // namespace

std::vector<PlaceDressing::Piece> PlaceDressing::Of(int index) {
    switch (index) {
        case 0:
            return {{"chalk_menu", ChalkMenu(), kMenuAt, kMenuSize},
                    {"fruit_crate", FruitCrate(), kCrateAt, kCrateSize}};
        case 1:
            return {{"syrup_chart", SyrupChart(), kChartAt, kChartSize}};
        case 2:
            return {{"powder_rack", PowderRack(), kRackAt, kRackSize}};
        case 3:
            return {{"cups_grinder", CupsAndGrinder(), kCupsAt, kCupsSize}};
        case 4:
            return {{"sprinkles_jars", SprinklesJars(), kJarsAt, kJarsSize}};
        default:
            return {};
    }
}

GameObject* PlaceDressing::Build(int index, GameObject* place, int order) {
    GameObject* dressing = GameObject::Create("Dressing", place);
    for (const Piece& piece : Of(index))
        GameSceneKit::Sprite2D(piece.name, dressing, Art::Make(piece.svg, piece.size, piece.name),
                               piece.size, piece.at, order);
    if (index == 0) {
        GameObject* lines = GameObject::Create("Lines", dressing);
        lines->SetLocalPosition(kMenuAt + kMenuLinesAt);
        const float perUnit = 1.f / Canvas::kUnitsPerWorld;
        lines->SetLocalScale({perUnit, perUnit, 1});
        auto* text = lines->AddComponent<WorldText>(MenuLines(), kMenuFont);
        text->size = kMenuLines;
        text->color = GameSceneKit::Hex(kChalk);
        text->bestFit = true;
        text->minFontSize = kMenuFont * 0.6f;
        text->raycastTarget = false;
        text->sortingOrder = order;
    }
    return dressing;
}
