/*
 * Turns a list of ingredients into an SVG picture of a drink, and that picture into a sprite. Svg
 * sorts the units into liquids, ice, cream, pearls, jelly and sprinkles, then appends shapes to
 * one string; SVG paints in document order, so the order of the appends decides what covers what.
 * The heights of the contents and walls come from one CupShape, so the hot and iced cups share the
 * same drawing steps. Make picks a menu item's recipe and goes through Svg, while ServedSvg and
 * MakeServed bypass it and rely on CupLayout and CupArt.
 */
#include "scenes/DrinkArt.h"

#include <algorithm>
#include <utility>

#include "data/Coffee.h"
#include "engine/Sprite.h"
#include "scenes/CupArt.h"
#include "scenes/CupLayout.h"
#include "scenes/GameSceneArt.h"

namespace {

using A = GameSceneArt;

// Relies on the enum's order: a value equal to or above TOPPING_WHIPPING counts as a topping. A
// liquid added after it would be drawn as sprinkles instead of as a band.
bool IsTopping(Ingredients u) {
    return ToInt(u) >= ToInt(Ingredients::TOPPING_WHIPPING);
}
// ICE_GROUND is left out on purpose of the count: it falls through to the liquids and is drawn as
// a band, not as cubes.
bool IsIce(Ingredients u) {
    return u == Ingredients::ICE;
}

// The inside of each cup: where the drink may stand, as a left and right edge per height.
struct CupShape {
    // y grows downwards, so top is the smaller number. The two must differ, because HalfAt divides
    // by their distance.
    float top, bottom;          // y of the rim and of the floor
    float topHalf, bottomHalf;  // half widths there
    // The middle of the 300-wide picture. Svg also writes 150 directly for the shadow, saucer and
    // highlight, so a change here must be matched there.
    float cx = 150;
    // Interpolates linearly from rim to floor. For the iced cup (96 to 368, 92 to 66), y = 232
    // gives t = 0.5 and a half width of 79. t is not clamped, so a y outside the cup extends the
    // slope.
    float HalfAt(float y) const {
        const float t = (y - top) / (bottom - top);
        return topHalf + (bottomHalf - topHalf) * t;
    }
};

// A band of the drink between two heights, following the cup's slanted walls.
std::string Band(const CupShape& cup, float y0, float y1, const std::string& fill, float opacity) {
    // y0 is the upper edge and y1 the lower. Two widths are enough because HalfAt is linear, so
    // the wall between them is straight.
    const float a = cup.HalfAt(y0), b = cup.HalfAt(y1);
    return A::Fmt(
        "<path d='M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z' fill='%s' opacity='%.2f'/>",
        cup.cx - a, y0, cup.cx + a, y0, cup.cx + b, y1, cup.cx - b, y1, fill.c_str(), opacity);
}

}  // namespace

// Whole and ground forms of a fruit share a colour, which also makes Svg merge them into one band
// when they are neighbours. The results are string literals, so callers may keep the pointer.
const char* DrinkArt::ColorOf(Ingredients unit) {
    switch (unit) {
        case Ingredients::ICE:
            return "#e4f5fb";
        case Ingredients::ICE_GROUND:
            return "#eef8fc";
        case Ingredients::FRUIT_STRAWBERRY:
        case Ingredients::FRUIT_STRAWBERRY_GROUND:
            return "#e5566a";
        case Ingredients::FRUIT_BLUEBERRY:
        case Ingredients::FRUIT_BLUEBERRY_GROUND:
            return "#6a68b8";
        case Ingredients::FRUIT_MANGO:
        case Ingredients::FRUIT_MANGO_GROUND:
            return "#f5c242";
        case Ingredients::FRUIT_KIWI:
        case Ingredients::FRUIT_KIWI_GROUND:
            return "#93c75a";
        case Ingredients::FRUIT_PEACH:
        case Ingredients::FRUIT_PEACH_GROUND:
            return "#f7b09a";
        case Ingredients::FRUIT_BANANA:
        case Ingredients::FRUIT_BANANA_GROUND:
            return "#f4e08c";
        case Ingredients::SYRUP_SUGAR:
            return "#f3e4c0";
        case Ingredients::SYRUP_VANILA:
            return "#f5e19c";
        case Ingredients::SYRUP_HAZELNUT:
            return "#b98a5a";
        case Ingredients::SYRUP_CARAMEL:
            return "#d69654";
        case Ingredients::SYRUP_CHOCOLATE:
            return "#6b3f2a";
        case Ingredients::SYRUP_ROSE:
            return "#f0a2b6";
        case Ingredients::SYRUP_BLUE:
            return "#68b4e6";
        case Ingredients::POWDER_LEMON:
            return "#f5e070";
        case Ingredients::POWDER_TOFEENUT:
            return "#b78fd0";
        case Ingredients::POWDER_GREENGRAPE:
            return "#b7da74";
        case Ingredients::POWDER_GRAPEFRUIT:
            return "#f2977c";
        case Ingredients::POWDER_GREANTEA:
            return "#95c062";
        case Ingredients::POWDER_MILKTEA:
            return "#d6b08a";
        case Ingredients::POWDER_CHOCO:
            return "#7a4a33";
        case Ingredients::POWDER_YOGURT:
            return "#f6f1e6";
        case Ingredients::COFFEE:
            return "#5e3823";
        case Ingredients::WATER:
            return "#cfe8f2";
        case Ingredients::MILK:
            return "#fbf7ee";
        case Ingredients::SODA:
            return "#def3fb";
        case Ingredients::MILK_STEAMED:
            return "#f6eddc";
        case Ingredients::TOPPING_WHIPPING:
            return "#fffdf8";
        case Ingredients::TOPPING_AMOND:
            return "#d9b07a";
        case Ingredients::TOPPING_PEARL:
            return "#3b2a22";
        case Ingredients::TOPPING_CHOCO:
            return "#5a3522";
        case Ingredients::TOPPING_RAINBOW:
            return "#e8a0a0";
        case Ingredients::TOPPING_JELLY:
            return "#f4b6c8";
    }
    // Reached by a unit that has no case above; it then shows in the caramel colour.
    return "#d69654";
}

// Expects `units` in serving order, since the first liquid becomes the lowest band. An empty list
// still gives a complete picture of an empty cup.
std::string DrinkArt::Svg(const std::vector<Ingredients>& units, bool iced) {
    const std::string ink = A::kInk;
    const CupShape cup = iced ? CupShape{96, 368, 92, 66} : CupShape{150, 356, 92, 84};

    // What fills the cup, bottom first; a water or soda over coffee shows as the coffee.
    std::vector<Ingredients> liquids;
    // Flags, not counts: a second portion of cream, pearls or jelly changes nothing in the
    // picture. Ice is counted, and each sprinkle unit keeps its own entry.
    bool cream = false, pearls = false, jelly = false;
    std::vector<Ingredients> sprinkles;
    int ice = 0;
    for (Ingredients u : units) {
        // Whipping, pearl and jelly must be tested before IsTopping, which would also accept them
        // and turn them into sprinkles.
        if (IsIce(u))
            ++ice;
        else if (u == Ingredients::TOPPING_WHIPPING)
            cream = true;
        else if (u == Ingredients::TOPPING_PEARL)
            pearls = true;
        else if (u == Ingredients::TOPPING_JELLY)
            jelly = true;
        else if (IsTopping(u))
            sprinkles.push_back(u);
        else
            liquids.push_back(u);
    }

    // Open writes only the opening tag; the "</svg>" appended at the end closes it.
    std::string s = A::Open(300, 400);
    // The shadow the cup casts on the table.
    s += "<ellipse cx='150' cy='380' rx='118' ry='16' fill='#000000' opacity='0.12'/>";
    // Saucer and handle come before the drink and the walls so that the mug covers the parts
    // behind it.
    if (!iced) {
        // Saucer under the mug.
        s += A::Fmt(
            "<ellipse cx='150' cy='366' rx='130' ry='22' fill='%s' stroke='%s' stroke-width='6'/>",
            A::kCream, ink.c_str());
        // Handle.
        s += A::Fmt(
            "<path d='M236 196 C296 196 296 300 228 306' fill='none' stroke='%s' stroke-width='26' "
            "stroke-linecap='round'/>"
            "<path d='M236 196 C296 196 296 300 228 306' fill='none' stroke='#ffffff' "
            "stroke-width='12' stroke-linecap='round' opacity='0.85'/>",
            ink.c_str());
    }

    // The drink, in bands of equal height for each unit, merged where neighbours match.
    const float fillTop = cup.top + (cream ? 26.f : 20.f);
    const float floor = cup.bottom - 6;
    // With no liquids the step below would divide by zero, and there is no surface to highlight.
    if (!liquids.empty()) {
        // Three liquids in an iced cup without cream share 362 - 116 = 246, so each is 82 high.
        // More units make thinner bands, and the drink reaches the same fill line whatever their
        // number.
        const float step = (floor - fillTop) / static_cast<float>(liquids.size());
        float y = floor;
        std::size_t i = 0;
        while (i < liquids.size()) {
            std::size_t j = i;
            // Compares the text, since equal colours may come from different literals. The first
            // pass compares a unit with itself, so j ends beyond i and the outer loop moves on.
            while (j < liquids.size() && std::string(ColorOf(liquids[j])) == ColorOf(liquids[i]))
                ++j;
            // Bands are laid from the floor upwards. With a step of 82, two matching units at the
            // bottom of the iced cup run from 362 up to 198.
            const float top = y - step * static_cast<float>(j - i);
            // Bands overlap a little so the seams read as a soft pour, not as stripes.
            s += Band(cup, top - (j < liquids.size() ? 4.f : 0.f), y, ColorOf(liquids[i]), 1.f);
            y = top;
            i = j;
        }
        // Surface highlight.
        const float h = cup.HalfAt(fillTop);
        s += A::Fmt("<ellipse cx='150' cy='%.1f' rx='%.1f' ry='7' fill='#ffffff' opacity='0.35'/>",
                    fillTop, h - 4);
    }
    // Five pearls lie in the lower row and four in the upper, which is shifted 12 right and 18 up
    // to sit over the gaps. The small circle is the shine, 3 left and 4 up from the pearl's
    // centre.
    if (pearls)
        for (int k = 0; k < 9; ++k)
            s += A::Fmt(
                "<circle cx='%d' cy='%d' r='11' fill='#3b2a22'/><circle cx='%d' cy='%d' r='3' "
                "fill='#ffffff' opacity='0.5'/>",
                100 + (k % 5) * 25 + (k / 5) * 12, static_cast<int>(floor) - 12 - (k / 5) * 18,
                97 + (k % 5) * 25 + (k / 5) * 12, static_cast<int>(floor) - 16 - (k / 5) * 18);
    if (jelly)
        for (int k = 0; k < 4; ++k)
            s += A::Fmt(
                "<rect x='%d' y='%d' width='26' height='26' rx='7' fill='#f4b6c8' opacity='0.85' "
                "stroke='#ffffff' stroke-width='3'/>",
                104 + k * 24, static_cast<int>(floor) - 60 - (k % 2) * 22);
    // At most four cubes are drawn, in two rows of two; further ice changes nothing. Without cream
    // in the iced cup (fillTop 116) they start at (110,130), (160,140), (122,184) and (172,194).
    for (int k = 0; k < std::min(ice, 4); ++k) {
        const int x = 110 + (k % 2) * 50 + (k / 2) * 12;
        const int y = static_cast<int>(fillTop) + 14 + (k / 2) * 54 + (k % 2) * 10;
        s += A::Fmt(
            "<rect x='%d' y='%d' width='44' height='42' rx='10' fill='#ffffff' fill-opacity='0.5' "
            "stroke='#9fd3ea' stroke-width='4' transform='rotate(%d %d %d)'/>",
            x, y, (k % 2) ? 12 : -10, x + 22, y + 21);
    }

    // The cup itself: glass walls over the drink, a rim and a shine.
    s += A::Fmt(
        "<path d='M%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f "
        "%.1f Z' "
        "fill='#ffffff' fill-opacity='0.18' stroke='%s' stroke-width='7' stroke-linejoin='round'/>",
        cup.cx - cup.topHalf, cup.top, cup.cx - cup.bottomHalf, cup.bottom - 8,
        cup.cx - cup.bottomHalf + 2, cup.bottom, cup.cx - cup.bottomHalf + 14, cup.bottom,
        cup.cx + cup.bottomHalf - 14, cup.bottom, cup.cx + cup.bottomHalf - 2, cup.bottom,
        cup.cx + cup.bottomHalf, cup.bottom - 8, cup.cx + cup.topHalf, cup.top, ink.c_str());
    s += A::Fmt(
        "<path d='M%.1f %.1f L%.1f %.1f' stroke='#ffffff' stroke-width='10' stroke-linecap='round' "
        "opacity='0.6'/>",
        cup.cx - cup.topHalf + 22, cup.top + 30, cup.cx - cup.bottomHalf + 18, cup.bottom - 40);
    // The rim reaches 8 beyond the walls on both sides and is centred on cup.top, so it hides the
    // open ends of the wall outline.
    s += A::Fmt(
        "<rect x='%.1f' y='%.1f' width='%.1f' height='14' rx='7' fill='%s' stroke='%s' "
        "stroke-width='5'/>",
        cup.cx - cup.topHalf - 8, cup.top - 7, 2 * cup.topHalf + 16, iced ? "#ffffff" : A::kCream,
        ink.c_str());

    if (cream) {
        // A swirl of whipped cream that sits on the rim.
        const float y = cup.top - 4;
        // Drawn after the rim so that the cream covers it; the closing Z gives the swirl its flat
        // base.
        s += A::Fmt(
            "<path d='M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f "
            "C%.1f %.1f %.1f %.1f %.1f %.1f Z' fill='#fffdf8' stroke='%s' stroke-width='6' "
            "stroke-linejoin='round'/>",
            cup.cx - cup.topHalf + 6, y, cup.cx - cup.topHalf - 6, y - 46, cup.cx - 40, y - 52,
            cup.cx - 20, y - 60, cup.cx - 10, y - 100, cup.cx + 34, y - 96, cup.cx + 30, y - 60,
            cup.cx + 70, y - 56, cup.cx + cup.topHalf + 8, y - 40, cup.cx + cup.topHalf - 6, y,
            ink.c_str());
        s += A::Fmt(
            "<path d='M%.1f %.1f Q%.1f %.1f %.1f %.1f' fill='none' stroke='%s' stroke-width='4' "
            "opacity='0.25'/>",
            cup.cx - 50, y - 30, cup.cx, y - 16, cup.cx + 50, y - 30, ink.c_str());
    }
    // Sprinkles on top of the cream or the drink.
    const float topY = cream ? cup.top - 44 : fillTop;
    const char* rainbow[] = {"#e8a0a0", "#98d4bb", "#f6d98b", "#8fb3de", "#b8a2d8"};
    // The scatter is computed, not random, so one recipe gives the same picture each time. n
    // shifts each further topping by 5, which keeps two kinds from lying exactly on each other.
    for (std::size_t n = 0; n < sprinkles.size(); ++n) {
        for (int k = 0; k < 7; ++k) {
            const int x = 108 + k * 14 + static_cast<int>(n) * 5;
            // The remainder gives an uneven drop of 0 to 12, and the middle piece is raised by 20.
            // On an iced drink with cream (topY 52), k = 3 and n = 0 give 52 - 6 + 8 - 20 = 34.
            const int y = static_cast<int>(topY) - 6 + ((k * 7 + static_cast<int>(n) * 3) % 13) -
                          (k == 3 ? 20 : 0);
            const std::string c = sprinkles[n] == Ingredients::TOPPING_RAINBOW
                                      ? rainbow[k % 5]
                                      : ColorOf(sprinkles[n]);
            s += A::Fmt(
                "<rect x='%d' y='%d' width='14' height='6' rx='3' fill='%s' transform='rotate(%d "
                "%d %d)'/>",
                x, y, c.c_str(), (k * 37) % 120 - 60, x + 7, y + 3);
        }
    }

    // Comes after the walls and cream, so the straw lies in front. The same path is stroked twice,
    // 22 wide in ink and 11 wide in rose, which leaves an outline of 5.5 on each side.
    if (iced) {
        // Straw.
        s += A::Fmt(
            "<path d='M176 %.1f L206 22 L232 22' fill='none' stroke='%s' stroke-width='22' "
            "stroke-linecap='round' stroke-linejoin='round'/>"
            "<path d='M176 %.1f L206 22 L232 22' fill='none' stroke='%s' stroke-width='11' "
            "stroke-linecap='round' stroke-linejoin='round'/>",
            cup.top + 60, ink.c_str(), cup.top + 60, A::kRose);
    } else {
        // Steam.
        for (int k = 0; k < 3; ++k) {
            const int x = 112 + k * 38;
            // Cream stands above the rim, so the wisps move up by 26 to clear more of it.
            const int top = cream ? 22 : 48;
            // The thin ink curve, shifted 4 to the right, gives the white steam an edge on a pale
            // background.
            s += A::Fmt(
                "<path d='M%d %d C%d %d %d %d %d %d' fill='none' stroke='#ffffff' stroke-width='9' "
                "stroke-linecap='round' opacity='0.85'/>"
                "<path d='M%d %d C%d %d %d %d %d %d' fill='none' stroke='%s' stroke-width='3' "
                "stroke-linecap='round' opacity='0.18'/>",
                x, top + 80, x - 18, top + 56, x + 18, top + 30, x, top, x + 4, top + 80, x - 14,
                top + 56, x + 22, top + 30, x + 4, top, ink.c_str());
        }
    }
    s += "</svg>";
    return s;
}

std::shared_ptr<Sprite> DrinkArt::Make(const Coffee& coffee, bool iced) {
    // Falls back to the recipe the item has: asked for iced without an iced recipe, a hot item is
    // drawn hot. An item with neither ends up with listIce.
    const bool useIce = (iced && coffee.HasIce()) || !coffee.HasHot();
    const std::vector<Ingredients>& units = useIce ? coffee.listIce : coffee.listHot;
    // 3 x 4 world units keep the 300 x 400 proportions. The name follows useIce, not `iced`, so it
    // tells which recipe was drawn.
    return GameSceneArt::Make(Svg(units, useIce), {3.f, 4.f},
                              "drink_" + std::to_string(coffee.no) + (useIce ? "_ice" : "_hot"));
}

std::string DrinkArt::ServedSvg(const std::vector<Ingredients>& units, int capacity, bool iced,
                                bool gold) {
    return CupArt::Served(CupLayout::Of(units, capacity), iced, gold);
}

// Size and pivot come from CupArt to match the picture it draws. The name only tells glass from
// mug, so different drinks share it.
std::shared_ptr<Sprite> DrinkArt::MakeServed(const std::vector<Ingredients>& units, int capacity,
                                             bool iced, bool gold) {
    return GameSceneArt::Make(ServedSvg(units, capacity, iced, gold), CupArt::kSize,
                              iced ? "served_glass" : "served_mug", CupArt::kPivot);
}
