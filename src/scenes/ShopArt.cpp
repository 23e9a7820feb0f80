/*
 * Draws shop and award pictures as SVG text and turns them into sprites. An ingredient's code
 * gives its colour through DrinkArt and, by its number range, the helper that draws it;
 * IngredientSvg then wraps that helper's shapes in the svg tags, while Garland returns a whole
 * document by itself. SVG paints later elements over earlier ones, so the order of the appends is
 * part of each picture. The finished text goes to GameSceneArt::Make with a world size and a name.
 */
#include "scenes/ShopArt.h"

#include <array>

#include "data/Coffee.h"
#include "data/Ingredients.h"
#include "engine/ui/Canvas.h"
#include "scenes/DrinkArt.h"
#include "scenes/GameSceneArt.h"

namespace {

using A = GameSceneArt;
namespace B = IngredientBlock;

// The helpers place their shapes with literal coordinates on a 240-unit grid, so changing these
// sizes resizes the canvas but moves no shape. kSide is also the height of the narrow syrup
// picture.
constexpr int kSide = 240;
constexpr int kSyrupW = 120;

std::string Fruit(const std::string& c, std::int32_t code) {
    const std::string dark = A::Shade(c, -0.3f), light = A::Shade(c, 0.45f);
    std::string s;
    s += "<ellipse cx='120' cy='214' rx='74' ry='10' fill='#000000' opacity='0.12'/>";
    // Neighbouring codes share a shape in pairs: offsets 0 and 1 both divide to 0, the strawberry,
    // and 10 and 11 both give 5, the banana. Within a pair only the colour passed in can differ.
    switch ((code - B::kFruit) / 2) {
        case 0:  // strawberry: a rounded heart with seeds
            s += A::Fmt(
                "<path d='M120 206 C60 170 40 110 62 84 C84 58 112 70 120 84 C128 70 156 58 178 84 "
                "C200 110 180 170 120 206 Z' fill='%s' stroke='%s' stroke-width='6' "
                "stroke-linejoin='round'/>",
                c.c_str(), A::kInk);
            // Two rows of four seeds, the odd ones 8 units lower so that the rows zigzag. Seed 5
            // is column 1 of row 1: x = 84 + 24 = 108, y = 110 + 34 + 8 = 152.
            for (int k = 0; k < 8; ++k)
                s += A::Fmt("<ellipse cx='%d' cy='%d' rx='4' ry='6' fill='%s'/>", 84 + (k % 4) * 24,
                            110 + (k / 4) * 34 + (k % 2) * 8, light.c_str());
            s += A::Fmt(
                "<path d='M92 78 L120 62 L148 78 L132 84 L120 74 L108 84 Z' fill='%s' "
                "stroke='%s' stroke-width='5' stroke-linejoin='round'/>",
                A::kMint, A::kInk);
            break;
        case 1:  // blueberries: three berries
            // The centres are (84, 150), (120, 112) and (156, 150) with a radius of 44, so the
            // berries overlap and a later one covers part of the one before.
            for (int k = 0; k < 3; ++k) {
                const int x = 84 + k * 36, y = k == 1 ? 112 : 150;
                s += A::Fmt(
                    "<circle cx='%d' cy='%d' r='44' fill='%s' stroke='%s' "
                    "stroke-width='6'/><path d='M%d %d l8 8 l8 -8' fill='none' "
                    "stroke='%s' stroke-width='5'/>",
                    x, y, c.c_str(), A::kInk, x - 8, y - 28, dark.c_str());
            }
            break;
        case 5:  // banana: a curved crescent
            s += A::Fmt(
                "<path d='M48 92 C70 190 180 196 204 120 C170 160 96 150 72 80 Z' fill='%s' "
                "stroke='%s' stroke-width='6' stroke-linejoin='round'/><rect x='58' y='66' "
                "width='18' height='24' rx='5' fill='%s'/>",
                c.c_str(), A::kInk, A::kCoffee);
            break;
        default: {  // mango, kiwi, peach: a round fruit with a leaf
            s += A::Fmt(
                "<ellipse cx='120' cy='136' rx='78' ry='72' fill='%s' stroke='%s' "
                "stroke-width='6'/><ellipse cx='94' cy='110' rx='22' ry='14' fill='#ffffff' "
                "opacity='0.35'/>",
                c.c_str(), A::kInk);
            s += A::Fmt(
                "<path d='M122 66 C130 40 162 34 176 44 C166 66 140 72 122 66 Z' fill='%s' "
                "stroke='%s' stroke-width='5' stroke-linejoin='round'/>",
                A::kMint, A::kInk);
            break;
        }
    }
    return s;
}

// The bottle is centred on x = 120 and its shadow spans 60 to 180. New shapes must stay within
// that span, because IngredientSvg shifts the drawing 60 left onto a canvas 120 wide.
std::string Syrup(const std::string& c) {
    // A pump bottle: the syrup shows through the glass, the label carries its colour.
    std::string s;
    s += "<ellipse cx='120' cy='222' rx='60' ry='9' fill='#000000' opacity='0.12'/>";
    s += A::Fmt(
        "<rect x='112' y='14' width='16' height='40' rx='4' fill='%s'/>"
        "<path d='M120 18 L162 18 L162 30 L128 30' fill='none' stroke='%s' "
        "stroke-width='10' stroke-linecap='round'/>",
        A::kInk, A::kInk);
    s += A::Fmt(
        "<rect x='96' y='50' width='48' height='26' rx='8' fill='%s' stroke='%s' "
        "stroke-width='5'/>",
        A::kCoffee, A::kInk);
    s += A::Fmt(
        "<rect x='70' y='74' width='100' height='146' rx='26' fill='%s' stroke='%s' "
        "stroke-width='6'/>",
        c.c_str(), A::kInk);
    s += A::Fmt(
        "<rect x='80' y='120' width='80' height='58' rx='12' fill='%s' stroke='%s' "
        "stroke-width='4'/><circle cx='120' cy='149' r='14' fill='%s'/>",
        A::kCream, A::kInk, c.c_str());
    s += "<rect x='82' y='86' width='12' height='110' rx='6' fill='#ffffff' opacity='0.3'/>";
    return s;
}

std::string Powder(const std::string& c) {
    // A jar with a heap of powder and a scoop.
    std::string s;
    s += "<ellipse cx='120' cy='214' rx='84' ry='10' fill='#000000' opacity='0.12'/>";
    s += A::Fmt(
        "<path d='M56 96 L184 96 L176 204 Q176 212 168 212 L72 212 Q64 212 64 204 Z' "
        "fill='#ffffff' fill-opacity='0.5' stroke='%s' stroke-width='6' "
        "stroke-linejoin='round'/>",
        A::kInk);
    // The heap comes after the half-transparent jar, so the white glass does not pale the powder's
    // colour. The lid comes later still and hides the jar's top edge at y = 96.
    s += A::Fmt("<path d='M68 208 L70 140 Q120 112 172 140 L172 208 Z' fill='%s'/>", c.c_str());
    s += A::Fmt(
        "<path d='M70 140 Q120 100 172 140' fill='none' stroke='%s' stroke-width='4' "
        "opacity='0.5'/>",
        A::Shade(c, -0.25f).c_str());
    s += A::Fmt(
        "<rect x='48' y='78' width='144' height='26' rx='10' fill='%s' stroke='%s' "
        "stroke-width='5'/>",
        A::kCaramel, A::kInk);
    s += A::Fmt(
        "<rect x='90' y='150' width='60' height='34' rx='8' fill='%s' stroke='%s' "
        "stroke-width='3'/>",
        A::kCream, A::kInk);
    return s;
}

std::string Topping(Ingredients unit, const std::string& c) {
    // A small bowl, heaped with the topping.
    std::string s;
    s += "<ellipse cx='120' cy='210' rx='88' ry='10' fill='#000000' opacity='0.12'/>";
    // Whipped cream is one fixed off-white shape and ignores c. The other toppings share a mound
    // and differ in the pieces strewn on it: discs for pearl and jelly, short bars for the rest.
    if (unit == Ingredients::TOPPING_WHIPPING) {
        s += A::Fmt(
            "<path d='M70 150 C60 110 92 96 104 98 C104 62 150 60 150 96 C170 90 190 118 "
            "170 150 Z' fill='#fffdf8' stroke='%s' stroke-width='6' "
            "stroke-linejoin='round'/>",
            A::kInk);
    } else {
        s += A::Fmt(
            "<ellipse cx='120' cy='132' rx='74' ry='34' fill='%s' stroke='%s' "
            "stroke-width='5'/>",
            A::Shade(c, -0.15f).c_str(), A::kInk);
        const std::array<const char*, 5> rainbow = {"#e8a0a0", "#98d4bb", "#f6d98b", "#8fb3de",
                                                    "#b8a2d8"};
        // Two rows of six pieces, placed from k alone, so a topping looks the same on every call.
        // Piece 7 is column 1 of row 1: x = 66 + 20 = 86, y = 112 + 18 + 6 = 136. As a bar it
        // turns by 287 % 120 - 60 = -13 degrees about its own centre.
        for (int k = 0; k < 12; ++k) {
            const int x = 66 + (k % 6) * 20, y = 112 + (k / 6) * 18 + (k % 2) * 6;
            const std::string bit =
                unit == Ingredients::TOPPING_RAINBOW ? rainbow[static_cast<std::size_t>(k % 5)] : c;
            if (unit == Ingredients::TOPPING_PEARL || unit == Ingredients::TOPPING_JELLY)
                s += A::Fmt(
                    "<circle cx='%d' cy='%d' r='10' fill='%s' stroke='%s' "
                    "stroke-width='2'/>",
                    x + 8, y, bit.c_str(), A::kInk);
            else
                s += A::Fmt(
                    "<rect x='%d' y='%d' width='18' height='8' rx='4' fill='%s' "
                    "transform='rotate(%d %d %d)'/>",
                    x, y, bit.c_str(), (k * 41) % 120 - 60, x + 9, y + 4);
        }
    }
    // The bowl is drawn over the heap, so its rim at y = 140 hides the mound's lower part and the
    // topping seems to sit inside.
    s += A::Fmt(
        "<path d='M36 140 L204 140 Q196 208 120 208 Q44 208 36 140 Z' fill='%s' "
        "stroke='%s' stroke-width='6' stroke-linejoin='round'/>",
        A::kMint, A::kInk);
    s += A::Fmt(
        "<path d='M52 156 Q120 170 188 156' fill='none' stroke='#ffffff' "
        "stroke-width='6' opacity='0.5'/>");
    return s;
}

// A decoration that runs along the wall (the fairy lights, the bunting) would show in a square
// as a thin streak: the shop shows it as two swags of its string, one above the other, each
// with its bulbs or flags in the café's colours.
constexpr std::int32_t kFairyLights = 208, kBunting = 211;

std::string Garland(bool bulbs) {
    constexpr std::array<const char*, 4> colours = {A::kButter, A::kRose, A::kMint, "#8fb3de"};
    constexpr int kLeft = 14, kRight = 226, kSag = 46, kItems = 5;
    std::string s = A::Open(kSide, kSide);
    for (int row = 0; row < 2; ++row) {
        const int top = 44 + row * 104;
        // The control point lies 2 * kSag below the ends because the curve gets only halfway to
        // it: the first string starts at y = 44 and is lowest at 90. Its x of 120 must stay midway
        // between kLeft and kRight, or the evenly spaced items would leave the string.
        s += A::Fmt(
            "<path d='M%d %d Q120 %d %d %d' fill='none' stroke='%s' stroke-width='5' "
            "stroke-linecap='round'/><circle cx='%d' cy='%d' r='6' fill='%s'/>"
            "<circle cx='%d' cy='%d' r='6' fill='%s'/>",
            kLeft, top, top + 2 * kSag, kRight, top, A::kInk, kLeft, top, A::kInk, kRight, top,
            A::kInk);
        for (int k = 0; k < kItems; ++k) {
            // Evenly along the swag: a quadratic curve sags by kSag * 4t(1 - t).
            const float t = (static_cast<float>(k) + 0.5f) / kItems;
            // The half step in t keeps the items off the string's ends. In the first row item 0
            // has t = 0.1 and lands at (35, 60), and item 2 has t = 0.5 and lands at (120, 90).
            const int x = static_cast<int>(kLeft + (kRight - kLeft) * t);
            const int y = static_cast<int>(static_cast<float>(top) + 4.f * kSag * t * (1 - t));
            // Adding row shifts the lower swag by one colour, so items hanging above each other
            // differ.
            const char* c = colours[static_cast<std::size_t>(k + row) % colours.size()];
            if (bulbs)
                s += A::Fmt(
                    "<circle cx='%d' cy='%d' r='24' fill='%s' opacity='0.4'/>"
                    "<rect x='%d' y='%d' width='12' height='12' rx='3' fill='%s'/>"
                    "<ellipse cx='%d' cy='%d' rx='12' ry='16' fill='%s' stroke='%s' "
                    "stroke-width='4'/><ellipse cx='%d' cy='%d' rx='3' ry='5' fill='#ffffff' "
                    "opacity='0.7'/>",
                    x, y + 24, c, x - 6, y, A::kInk, x, y + 24, c, A::kInk, x - 4, y + 20);
            else
                s += A::Fmt(
                    "<path d='M%d %d L%d %d L%d %d Z' fill='%s' stroke='%s' stroke-width='4' "
                    "stroke-linejoin='round'/>",
                    x - 18, y, x + 18, y, x, y + 42, c, A::kInk);
        }
    }
    return s + "</svg>";
}

}  // namespace

std::string ShopArt::IngredientSvg(std::int32_t code) {
    const auto unit = static_cast<Ingredients>(code);
    const std::string c = DrinkArt::ColorOf(unit);
    std::string body;
    // These tests rely on the blocks lying in the order fruit, syrup, powder. A code outside their
    // ranges is drawn as a topping, so an unknown one still yields a picture.
    if (code >= B::kFruit && code < B::kSyrup)
        body = Fruit(c, code);
    else if (code >= B::kSyrup && code < B::kPowder)
        // A tall picture: the shop shows syrups at 125 x 280.
        return A::Open(kSyrupW, kSide) + "<g transform='translate(-60 0)'>" + Syrup(c) +
               "</g></svg>";
    else if (code >= B::kPowder && code < B::kPowder + B::kPowderCount)
        body = Powder(c);
    else
        body = Topping(unit, c);
    return A::Open(kSide, kSide) + body + "</svg>";
}

std::shared_ptr<Sprite> ShopArt::Ingredient(std::int32_t code) {
    // Must match the syrup range in IngredientSvg, which gives those codes the narrow canvas;
    // otherwise the sprite's proportions would not fit its picture.
    const bool syrup = code >= B::kSyrup && code < B::kPowder;
    return A::Make(IngredientSvg(code),
                   Canvas::ToWorld({syrup ? static_cast<float>(kSyrupW) : kSide, kSide}),
                   "ingredient_" + std::to_string(code));
}

std::shared_ptr<Sprite> ShopArt::Drink(const Coffee& coffee) {
    // A recipe with a hot or an iced version is left to DrinkArt. Without either, a fixed coffee
    // with steamed milk and whipped cream is drawn, and the recipe supplies only the number in the
    // sprite's name.
    if (coffee.HasHot() || coffee.HasIce()) return DrinkArt::Make(coffee, false);
    std::string svg = DrinkArt::Svg(
        {Ingredients::COFFEE, Ingredients::MILK_STEAMED, Ingredients::TOPPING_WHIPPING}, false);
    // Cuts the closing tag so that the badge lands inside the document; the text appended next
    // closes it again. DrinkArt::Svg has to end with that tag: without it rfind gives npos and
    // erase throws std::out_of_range.
    svg.erase(svg.rfind("</svg>"));
    svg += A::Fmt(
        "<circle cx='236' cy='84' r='46' fill='%s' stroke='%s' stroke-width='6'/>"
        "<path d='M218 72 Q218 52 236 52 Q254 52 254 70 Q254 84 238 90 L238 100' fill='none' "
        "stroke='#ffffff' stroke-width='10' stroke-linecap='round' stroke-linejoin='round'/>"
        "<circle cx='238' cy='116' r='7' fill='#ffffff'/></svg>",
        A::kCaramel, A::kInk);
    return A::Make(svg, Canvas::ToWorld({150, 200}), "drink_" + std::to_string(coffee.no));
}

std::shared_ptr<Sprite> ShopArt::Tool(int i) {
    // Each tool is the station it buys, as the work area draws it.
    std::string svg;
    switch (i) {
        case 0:
            svg = A::Compose(300, 240, {{"fridge_closed", 86, 6, 128, 228}});
            break;
        case 1:
            svg = A::Compose(
                300, 240, {{"blender_jug", 100, 0, 100, 142}, {"blender_base", 92, 136, 116, 94}});
            break;
        case 2:
            svg = A::Compose(300, 240, {{"coffee_machine", 30, 4, 240, 224}});
            break;
        case 3:
            svg = A::Compose(300, 240, {{"dispenser", 90, 2, 120, 232}});
            break;
        default:
            // Both cups end at y = 208 (90 + 118 and 20 + 188), so they stand on one line and the
            // difference in size shows. An i outside 0 to 3 lands here too.
            svg = A::Compose(300, 240, {{"cup", 40, 90, 100, 118}, {"cup", 140, 20, 160, 188}});
            break;
    }
    return A::Make(svg, Canvas::ToWorld({300, 240}), "tool_" + std::to_string(100 + i));
}

std::shared_ptr<Sprite> ShopArt::Decoration(std::int32_t id) {
    const std::string name = "deco_" + std::to_string(id);
    if (id == kFairyLights || id == kBunting)
        return A::Make(Garland(id == kFairyLights), Canvas::ToWorld({kSide, kSide}),
                       name + "_shop");
    // A size with a zero or negative side counts as unknown and gets a square of 2.4 world units,
    // which avoids a sprite without extent.
    const Vec2 size = A::SizeOf(name);
    return A::Load(name, size.x > 0 && size.y > 0 ? Canvas::ToWorld(size) : Vec2{2.4f, 2.4f});
}

std::shared_ptr<Sprite> ShopArt::Medal(int stage) {
    std::string s = A::Open(200, 200);
    // Has to return before the faces lookup, since kNoMedal is 3, one past the last face. From
    // there on stage is an array index and must be 0 to 2.
    if (stage == kNoMedal) {
        s += "<circle cx='100' cy='112' r='70' fill='#ffffff' opacity='0.35'/>"
             "<circle cx='100' cy='112' r='70' fill='none' stroke='#c9a882' stroke-width='8' "
             "stroke-dasharray='22 14'/>";
        return A::Make(s + "</svg>", Canvas::ToWorld({110, 110}), "medal_none");
    }
    const std::array<const char*, 3> faces = {"#d08a4f", "#c9cfd6", "#f2c94c"};
    const std::string face = faces[static_cast<std::size_t>(stage)];
    // The ribbons come first so that the disc, whose top is at y = 50, covers their lower ends.
    s += A::Fmt(
        "<path d='M60 6 L88 70 L66 80 L38 16 Z' fill='%s' stroke='%s' stroke-width='5'/>"
        "<path d='M140 6 L112 70 L134 80 L162 16 Z' fill='%s' stroke='%s' "
        "stroke-width='5'/>",
        A::kRose, A::kInk, A::kMint, A::kInk);
    s += A::Fmt(
        "<circle cx='100' cy='120' r='70' fill='%s' stroke='%s' stroke-width='7'/>"
        "<circle cx='100' cy='120' r='50' fill='none' stroke='%s' stroke-width='6'/>",
        face.c_str(), A::kInk, A::Shade(face, 0.4f).c_str());
    // A star in the middle, one point more for each stage.
    s += A::Fmt(
        "<path d='M100 86 L110 108 L134 110 L116 126 L121 150 L100 138 L79 150 L84 126 "
        "L66 110 L90 108 Z' fill='%s' stroke='%s' stroke-width='4' "
        "stroke-linejoin='round'/>",
        A::Shade(face, -0.25f).c_str(), A::kInk);
    s += "<ellipse cx='76' cy='92' rx='16' ry='9' fill='#ffffff' opacity='0.45'/>";
    return A::Make(s + "</svg>", Canvas::ToWorld({110, 110}), "medal_" + std::to_string(stage));
}

// Both states share one outline and size, so swapping one for the other changes the colours
// without moving anything.
std::shared_ptr<Sprite> ShopArt::Star(bool filled) {
    std::string s = A::Open(100, 100);
    s += A::Fmt(
        "<path d='M50 6 L63 36 L95 38 L70 59 L78 92 L50 74 L22 92 L30 59 L5 38 L37 36 Z' "
        "fill='%s' stroke='%s' stroke-width='6' stroke-linejoin='round'/>",
        filled ? "#f2c94c" : "#efe3cf", filled ? A::kInk : "#c9a882");
    return A::Make(s + "</svg>", Canvas::ToWorld({40, 40}), filled ? "star_on" : "star_off");
}
