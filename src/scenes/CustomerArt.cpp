/*
 * Draws the shop's customers as SVG text and turns them into sprites, with no stored state: the
 * same index gives the same person on each call. PartsFor turns an index into a Parts record of
 * table choices and yes-or-no extras. WithMood and Blinked return altered copies of that record.
 * Svg paints a record from back to front with the helpers above it, and Make, MakeReactions and
 * MakeBlinks hand the text to GameSceneArt::Make. Because all three start from PartsFor(i), a
 * customer's usual, reacting and blinking pictures differ only in the face. Puff stands apart and
 * needs no customer.
 */
#include "scenes/CustomerArt.h"

#include <array>
#include <cstdint>

#include "engine/Sprite.h"
#include "scenes/GameSceneArt.h"

namespace {

using A = GameSceneArt;

// The picture is 400 by 500 units and the sprites are made at 4 by 5 world units, so 100 picture
// units are one world unit. A change of shape here must be repeated in the three places that pass
// {4.f, 5.f}, or people come out stretched.
constexpr int kWidth = 400;
constexpr int kHeight = 500;
// Head centre; every feature is placed from it.
constexpr int kCx = 200;
// Eyes, brows, mouth, ears, cheeks, glasses and the first three face shapes are computed from this
// point. The hair, the hats, the clothes and the last face shape are paths with absolute numbers
// drawn to fit a head at 200, 215. Moving the centre alone would pull the face out of its hair.
constexpr int kCy = 215;

// PartsFor walks this table in steps of 5, which reaches all the entries only while the size
// shares no factor with 5. With ten skins, (index * 5 + 2) % 10 would give just 2 and 7.
constexpr std::array<const char*, 7> kSkins = {"#fde3cf", "#f6cfae", "#eab98f", "#d9a273",
                                               "#b97f52", "#8d5b3a", "#f3d6c0"};
// Positions matter here: PartsFor names entries 1 and 5 for the balding look. The random draw is a
// remainder by the table's size, so adding a colour can also change the hair of people who already
// exist.
constexpr std::array<const char*, 9> kHairColors = {"#3b2a22", "#5b3a26", "#8a5a35",
                                                    "#b8682f", "#e3b85f", "#9a9a9f",
                                                    "#232028", "#c97f94", "#6d7fb8"};
// Walked in steps of 7, so the size must share no factor with 7. Fourteen colours would leave only
// entries 3 and 10 in use.
constexpr std::array<const char*, 10> kClothesColors = {"#98d4bb", "#e8a0a0", "#f6d98b", "#d69654",
                                                        "#8fb3de", "#b8a2d8", "#6f4e37", "#f2f0ea",
                                                        "#7fb47f", "#e59a6b"};
// One accent is picked per person and shared by the scarf, cap, beanie and headphones.
constexpr std::array<const char*, 6> kAccents = {"#e05d5d", "#4f8fc9", "#f0b44c",
                                                 "#5fae8b", "#a66cc1", "#f08aa8"};

// These counts bound what PartsFor may choose, while the drawing switches hold the shapes. A count
// raised without a new case just draws the switch's default for the new number. Changing one also
// changes the remainders, so existing customers may get other features.
constexpr int kFaces = 4;
constexpr int kHairs = 10;
constexpr int kEyes = 5;
constexpr int kBrows = 4;
constexpr int kMouths = 6;
// Faces only the reactions make, past the tables a customer's own face is drawn from.
constexpr int kBrowsWorried = kBrows;
// These follow from kMouths, now 6 and 7, so they move up by themselves when ordinary mouths are
// added. Mouth has to name them as cases, because any number it doesn't know becomes its default.
constexpr int kMouthFlat = kMouths, kMouthFrown = kMouths + 1;
// Names for numbers that Eyes writes as plain case labels. If the cases there are renumbered,
// these must follow, or WithMood will pick the wrong expression. The brow and mouth names below
// depend on Brows and Mouth in the same way.
constexpr int kEyesDots = 0, kEyesClosedSmile = 1;
// Lids shut for a blink: drawn only by Blinked, never chosen for a customer's own face.
constexpr int kEyesShut = kEyes;
constexpr int kBrowsFlat = 1, kBrowsRaised = 2;
constexpr int kMouthLaugh = 1;
// PartsFor steps through the clothes by 2, so an even count would make the walk skip some. Svg
// also tests for clothes 0, 2 and 4 by number when it repairs the neckline.
constexpr int kClothes = 5;

// A small stable mixer, so each index keeps its person whatever else changes in the game.
struct Mix {
    // Unsigned arithmetic wraps round by definition, so the large multiplications here and in Next
    // give the same result on each platform.
    std::uint64_t state;
    // The added 1 keeps customer 0 from starting at a state of zero.
    explicit Mix(int index)
        : state(0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(index + 1)) {}
    // Moves the state on by a fixed step, then scrambles a copy of it, so the state itself stays a
    // simple counter. The result is bits 16 to 47 of the scrambled value.
    std::uint32_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 16);
    }
    // Gives 0 to n - 1. The count must be above zero, since it is the divisor.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
    // Below(100) gives 0 to 99, so Chance(30) is true for the thirty values 0 to 29. Chance(0) is
    // never true and Chance(100) always is. Each call uses up one draw whatever the answer.
    bool Chance(int percent) { return Below(100) < percent; }
};

// The fill and outline attributes are built once and dropped into whichever tag is chosen. SVG
// centres a stroke on the edge, so the 5 wide outline adds 2.5 beyond the sizes given here.
std::string FaceShape(int face, const std::string& fill, const std::string& line) {
    const std::string paint =
        A::Fmt("fill='%s' stroke='%s' stroke-width='5'", fill.c_str(), line.c_str());
    switch (face) {
        case 0:
            return A::Fmt("<ellipse cx='%d' cy='%d' rx='92' ry='98' %s/>", kCx, kCy, paint.c_str());
        case 1:
            return A::Fmt("<ellipse cx='%d' cy='%d' rx='84' ry='106' %s/>", kCx, kCy,
                          paint.c_str());
        case 2:
            return A::Fmt("<rect x='%d' y='%d' width='176' height='194' rx='72' %s/>", kCx - 88,
                          kCy - 96, paint.c_str());
        // This egg shape ignores kCx and kCy: its numbers run from 108 to 294 across and 114 to
        // 318 down, already placed for the current centre.
        default:
            return A::Fmt(
                "<path d='M200 114 C262 114 290 160 292 218 C294 282 254 318 200 318 C146 318 "
                "106 282 108 218 C110 160 138 114 200 114 Z' %s/>",
                paint.c_str());
    }
}

// Hair drawn behind the head (long hair, ponytails, buns, curls).
std::string HairBack(int hair, const std::string& c, const std::string& line) {
    const std::string paint = A::Fmt(
        "fill='%s' stroke='%s' stroke-width='5' stroke-linejoin='round'", c.c_str(), line.c_str());
    // The same hair number goes to HairFront, and the two pieces must fit together. Styles 0, 6
    // and 8 have nothing behind the head and take the empty default. A new style needs its case in
    // HairFront as well, and one here if it shows behind the head.
    switch (hair) {
        case 1:  // bob
            return A::Fmt(
                "<path d='M96 300 C78 180 118 100 200 100 C282 100 322 180 304 300 "
                "C290 312 268 306 262 296 L138 296 C132 306 110 312 96 300 Z' %s/>",
                paint.c_str());
        case 2:  // long straight
            return A::Fmt(
                "<path d='M92 430 C66 260 98 102 200 102 C302 102 334 260 308 430 "
                "C270 446 240 420 236 400 L164 400 C160 420 130 446 92 430 Z' %s/>",
                paint.c_str());
        case 3:  // ponytail
            return A::Fmt(
                "<path d='M286 150 C340 150 356 220 334 292 C326 318 300 330 296 300 "
                "C312 250 306 200 272 176 Z' %s/>",
                paint.c_str());
        case 4:  // bun
            return A::Fmt("<circle cx='200' cy='100' r='44' %s/>", paint.c_str());
        // Each row is x, y and radius. The circles come in pairs mirrored about x = 200, such as
        // 112 and 288, so moving one curl means moving its partner.
        case 5: {  // curls
            std::string out;
            const int pts[][3] = {{112, 180, 40}, {130, 128, 42}, {170, 100, 44}, {230, 100, 44},
                                  {270, 128, 42}, {288, 180, 40}, {104, 236, 30}, {296, 236, 30}};
            for (const auto& p : pts)
                out +=
                    A::Fmt("<circle cx='%d' cy='%d' r='%d' %s/>", p[0], p[1], p[2], paint.c_str());
            return out;
        }
        case 7:  // pigtails
            return A::Fmt(
                "<circle cx='92' cy='250' r='34' %s/><circle cx='308' cy='250' r='34' %s/>",
                paint.c_str(), paint.c_str());
        case 9:  // long side-swept
            return A::Fmt(
                "<path d='M96 400 C70 250 100 104 204 104 C300 104 330 230 316 330 "
                "C300 350 280 340 276 320 L150 320 C150 360 130 400 96 400 Z' %s/>",
                paint.c_str());
        default:
            return {};
    }
}

// Hair over the forehead.
std::string HairFront(int hair, const std::string& c, const std::string& line) {
    const std::string paint = A::Fmt(
        "fill='%s' stroke='%s' stroke-width='5' stroke-linejoin='round'", c.c_str(), line.c_str());
    // The highlight is a lighter line made from the hair's own colour. The string Shade returns
    // lives until this whole statement ends, so the pointer from c_str() is still valid while Fmt
    // reads it. The same holds for the other Shade calls passed straight to Fmt.
    const std::string sheen = A::Fmt(
        "<path d='M150 132 Q178 116 206 118' fill='none' stroke='%s' stroke-width='7' "
        "stroke-linecap='round' opacity='0.55'/>",
        A::Shade(c, 0.35f).c_str());
    // Some styles share a fringe and differ only in HairBack: 1 with 7, 2 with 9, and 3 with 4.
    // Editing one of these paths changes both styles. Curls and the balding fringe leave out the
    // sheen, whose line is placed for a smooth crown.
    switch (hair) {
        case 0:  // short crop
            return A::Fmt(
                       "<path d='M106 214 C98 124 156 96 204 98 C262 100 304 132 294 214 "
                       "C284 176 262 156 232 152 C204 164 152 154 124 172 C112 186 108 198 "
                       "106 214 Z' %s/>",
                       paint.c_str()) +
                   sheen;
        case 1:
        case 7:  // straight bangs
            return A::Fmt(
                       "<path d='M110 206 C108 134 150 108 200 108 C252 108 294 134 290 206 "
                       "C272 184 256 176 244 178 L238 160 L222 180 C196 176 168 180 152 172 "
                       "L140 186 C128 190 118 196 110 206 Z' %s/>",
                       paint.c_str()) +
                   sheen;
        case 2:
        case 9:  // side part
            return A::Fmt(
                       "<path d='M108 226 C100 140 150 104 204 104 C262 104 298 142 292 218 "
                       "C270 170 236 150 212 146 C190 174 150 196 108 226 Z' %s/>",
                       paint.c_str()) +
                   sheen;
        case 3:
        case 4:  // smooth, pulled back
            return A::Fmt(
                       "<path d='M108 206 C104 136 150 110 200 110 C250 110 296 136 292 206 "
                       "C280 172 250 150 200 150 C150 150 120 172 108 206 Z' %s/>",
                       paint.c_str()) +
                   sheen;
        case 5:  // curls in front
            return A::Fmt(
                "<path d='M112 190 C112 130 150 112 200 112 C250 112 288 130 288 190 "
                "C276 170 262 160 246 166 C236 150 214 150 200 162 C186 150 164 150 "
                "154 166 C138 160 124 170 112 190 Z' %s/>",
                paint.c_str());
        case 6:  // quiff
            return A::Fmt(
                       "<path d='M108 204 C100 136 136 104 170 100 L180 74 L204 96 L222 70 "
                       "L238 98 L262 84 L264 110 C290 124 300 160 292 204 C280 172 256 156 "
                       "230 156 C196 166 150 158 124 176 C114 186 110 196 108 204 Z' %s/>",
                       paint.c_str()) +
                   sheen;
        case 8:  // mostly bald: a fringe round the sides
            return A::Fmt(
                "<path d='M108 226 C104 196 110 176 122 166 C124 190 126 206 132 222 Z' %s/>"
                "<path d='M292 226 C296 196 290 176 278 166 C276 190 274 206 268 222 Z' %s/>",
                paint.c_str(), paint.c_str());
        default:
            return {};
    }
}

// Both eyes sit at height 227, at x 164 and 236. The glasses in Svg repeat the same offsets of 12
// down and 36 to each side, so the two must be changed together.
std::string Eyes(int eyes, const std::string& ink) {
    const int y = kCy + 12;
    const int l = kCx - 36, r = kCx + 36;
    // The white glint is shifted right and up in both eyes instead of being mirrored, so the light
    // seems to come from one side.
    auto dot = [&](int x) {
        return A::Fmt(
            "<ellipse cx='%d' cy='%d' rx='10' ry='12' fill='%s'/>"
            "<circle cx='%d' cy='%d' r='4' fill='#ffffff'/>",
            x, y, ink.c_str(), x + 3, y - 4);
    };
    // A smiling eye. The ends are at y + 3 and the control point at y - 13. A quadratic curve
    // passes halfway between them at its middle, here y - 5, so the line arches upwards.
    auto arc = [&](int x) {
        return A::Fmt(
            "<path d='M%d %d Q%d %d %d %d' fill='none' stroke='%s' stroke-width='6' "
            "stroke-linecap='round'/>",
            x - 13, y + 3, x, y - 13, x + 13, y + 3, ink.c_str());
    };
    // The reverse of arc: the ends are at y - 1 and the control point at y + 7, so the middle
    // hangs down to y + 3. That keeps a blink distinct from the closed, smiling eye.
    auto shut = [&](int x) {
        return A::Fmt(
            "<path d='M%d %d Q%d %d %d %d' fill='none' stroke='%s' stroke-width='6' "
            "stroke-linecap='round'/>",
            x - 13, y - 1, x, y + 7, x + 13, y - 1, ink.c_str());
    };
    // This must come before the switch. The shut value is one past the ordinary eyes and would
    // otherwise fall into the default, giving a blink the relaxed eyes with lashes.
    if (eyes == kEyesShut) return shut(l) + shut(r);
    switch (eyes) {
        case 0:
            return dot(l) + dot(r);
        case 1:
            return arc(l) + arc(r);
        case 2:
            return dot(l) + arc(r);  // a wink
        case 3: {                    // big and round
            std::string out;
            for (int x : {l, r})
                out += A::Fmt(
                    "<circle cx='%d' cy='%d' r='15' fill='#ffffff' stroke='%s' stroke-width='3'/>"
                    "<circle cx='%d' cy='%d' r='9' fill='%s'/><circle cx='%d' cy='%d' r='3.5' "
                    "fill='#ffffff'/>",
                    x, y, ink.c_str(), x + 1, y + 1, ink.c_str(), x + 4, y - 3);
            return out;
        }
        default: {  // relaxed, with lashes
            std::string out;
            for (int x : {l, r})
                out += A::Fmt(
                    "<path d='M%d %d Q%d %d %d %d' fill='none' stroke='%s' stroke-width='6' "
                    "stroke-linecap='round'/><path d='M%d %d L%d %d' stroke='%s' "
                    "stroke-width='4' stroke-linecap='round'/>",
                    x - 13, y - 2, x, y + 10, x + 13, y - 2, ink.c_str(), x + 12, y - 2, x + 18,
                    y - 8, ink.c_str());
            return out;
        }
    }
}

// Draws one brow per pass, with side -1 for the left and 1 for the right. Symmetrical shapes can
// ignore side, but a slanted one must multiply its x offsets by it, or both brows would lean the
// same way.
std::string Brows(int brows, const std::string& c) {
    const int y = kCy - 20;
    std::string out;
    for (int side : {-1, 1}) {
        const int x = kCx + side * 36;
        switch (brows) {
            case 0:
                out += A::Fmt(
                    "<path d='M%d %d Q%d %d %d %d' fill='none' stroke='%s' stroke-width='6' "
                    "stroke-linecap='round'/>",
                    x - 16, y + 4, x, y - 6, x + 16, y + 4, c.c_str());
                break;
            case 1:
                out += A::Fmt(
                    "<path d='M%d %d L%d %d' stroke='%s' stroke-width='7' stroke-linecap='round'/>",
                    x - 15, y, x + 15, y, c.c_str());
                break;
            case 2:  // raised, cheerful
                out += A::Fmt(
                    "<path d='M%d %d Q%d %d %d %d' fill='none' stroke='%s' stroke-width='6' "
                    "stroke-linecap='round'/>",
                    x - 14, y - 4, x, y - 16, x + 14, y - 4, c.c_str());
                break;
            // The end at x - 15 * side is the one nearer the nose. On the left that is 164 + 15 =
            // 179 and on the right 236 - 15 = 221, both at height 185, while the outer ends are at
            // 197. Swapping the two heights would turn worry into anger.
            case kBrowsWorried:  // raised at the middle of the face
                out += A::Fmt(
                    "<path d='M%d %d L%d %d' stroke='%s' stroke-width='7' stroke-linecap='round'/>",
                    x - 15 * side, y - 10, x + 15 * side, y + 2, c.c_str());
                break;
            // Number 3 has no case of its own and is drawn here, as would be any unknown number.
            default:  // thick and soft
                out += A::Fmt(
                    "<path d='M%d %d Q%d %d %d %d' fill='none' stroke='%s' stroke-width='10' "
                    "stroke-linecap='round'/>",
                    x - 14 * side, y + 2, x, y - 6, x + 14 * side, y - 2, c.c_str());
                break;
        }
    }
    return out;
}

// Curves with a control point below their ends smile and those with it above frown. Case 0 has
// ends at y - 4 and control at y + 16, so its middle drops to y + 6. The frown has ends at y + 12
// and control at y - 4, so its middle rises to y + 4.
std::string Mouth(int mouth, const std::string& ink) {
    const int y = kCy + 58;
    switch (mouth) {
        case 0:
            return A::Fmt(
                "<path d='M%d %d Q%d %d %d %d' fill='none' stroke='%s' stroke-width='6' "
                "stroke-linecap='round'/>",
                kCx - 22, y - 4, kCx, y + 16, kCx + 22, y - 4, ink.c_str());
        case 1:  // open laugh
            return A::Fmt(
                "<path d='M%d %d Q%d %d %d %d Z' fill='#b3424a' stroke='%s' stroke-width='5' "
                "stroke-linejoin='round'/>"
                "<path d='M%d %d Q%d %d %d %d Q%d %d %d %d Z' fill='#f08a8a'/>",
                kCx - 24, y - 6, kCx, y + 34, kCx + 24, y - 6, ink.c_str(), kCx - 12, y + 14, kCx,
                y + 4, kCx + 12, y + 14, kCx, y + 22, kCx - 12, y + 14);
        case 2:  // small smile
            return A::Fmt(
                "<path d='M%d %d Q%d %d %d %d' fill='none' stroke='%s' stroke-width='5' "
                "stroke-linecap='round'/>",
                kCx - 12, y - 2, kCx, y + 8, kCx + 12, y - 2, ink.c_str());
        case 3:  // grin with teeth
            return A::Fmt(
                "<path d='M%d %d L%d %d Q%d %d %d %d Z' fill='#ffffff' stroke='%s' "
                "stroke-width='5' stroke-linejoin='round'/>"
                "<path d='M%d %d L%d %d' stroke='%s' stroke-width='3' opacity='0.35'/>",
                kCx - 26, y - 6, kCx + 26, y - 6, kCx, y + 32, kCx - 26, y - 6, ink.c_str(),
                kCx - 20, y + 4, kCx + 20, y + 4, ink.c_str());
        case 4:  // cat smile
            return A::Fmt(
                "<path d='M%d %d Q%d %d %d %d Q%d %d %d %d' fill='none' stroke='%s' "
                "stroke-width='5' stroke-linecap='round' stroke-linejoin='round'/>",
                kCx - 22, y - 2, kCx - 11, y + 12, kCx, y, kCx + 11, y + 12, kCx + 22, y - 2,
                ink.c_str());
        case kMouthFlat:
            return A::Fmt(
                "<path d='M%d %d L%d %d' stroke='%s' stroke-width='6' stroke-linecap='round'/>",
                kCx - 16, y + 4, kCx + 16, y + 4, ink.c_str());
        case kMouthFrown:
            return A::Fmt(
                "<path d='M%d %d Q%d %d %d %d' fill='none' stroke='%s' stroke-width='6' "
                "stroke-linecap='round'/>",
                kCx - 20, y + 12, kCx, y - 4, kCx + 20, y + 12, ink.c_str());
        // Number 5, the last of the ordinary mouths, is drawn here. The mood mouths have cases
        // above so that they don't end up as this one.
        default:  // pleased "o"
            return A::Fmt(
                "<ellipse cx='%d' cy='%d' rx='10' ry='12' fill='#b3424a' stroke='%s' "
                "stroke-width='4'/>",
                kCx, y + 4, ink.c_str());
    }
}

// Drawn in its own coordinates, 26 units lower than it appears, since Svg lifts the whole group.
// The torso runs down to 540, which is 514 after the lift and still past the picture's 500, so its
// bottom outline stays out of sight.
std::string Body(int clothes, const std::string& c, const std::string& skin,
                 const std::string& line) {
    const std::string dark = A::Shade(c, -0.18f);
    const std::string paint = A::Fmt(
        "fill='%s' stroke='%s' stroke-width='5' stroke-linejoin='round'", c.c_str(), line.c_str());
    std::string out;
    // Appended before the torso because later shapes cover earlier ones. Placed in the switch
    // below, the hood would lie over the chest.
    if (clothes == 2)  // the hood lies behind the neck
        out += A::Fmt(
            "<path d='M120 392 C120 330 280 330 280 392 Z' fill='%s' stroke='%s' "
            "stroke-width='5'/>",
            dark.c_str(), line.c_str());
    out += A::Fmt("<path d='M60 540 C60 420 118 384 200 384 C282 384 340 420 340 540 Z' %s/>",
                  paint.c_str());
    // Soft shading down one side.
    out += A::Fmt(
        "<path d='M290 400 C322 420 336 456 338 540 L300 540 C300 460 296 428 290 400 Z' fill='%s' "
        "opacity='0.35'/>",
        dark.c_str());
    switch (clothes) {
        // The neckline path is left open: SVG still fills it with skin up to a straight top edge,
        // but draws no outline there, so the skin runs on into the neck.
        case 0:  // tee, round neck
            out += A::Fmt(
                "<path d='M160 386 Q200 424 240 386' fill='%s' stroke='%s' stroke-width='5'/>",
                skin.c_str(), line.c_str());
            break;
        case 1:  // collared shirt
            out += A::Fmt(
                "<path d='M164 384 Q200 420 236 384' fill='%s'/>"
                "<path d='M160 380 L198 420 L170 432 L150 392 Z' fill='#ffffff' stroke='%s' "
                "stroke-width='4' stroke-linejoin='round'/>"
                "<path d='M240 380 L202 420 L230 432 L250 392 Z' fill='#ffffff' stroke='%s' "
                "stroke-width='4' stroke-linejoin='round'/>"
                "<circle cx='200' cy='450' r='5' fill='%s'/><circle cx='200' cy='478' r='5' "
                "fill='%s'/>",
                skin.c_str(), line.c_str(), line.c_str(), dark.c_str(), dark.c_str());
            break;
        case 2:  // hoodie with strings
            out += A::Fmt(
                "<path d='M166 386 Q200 414 234 386' fill='%s' stroke='%s' stroke-width='5'/>"
                "<path d='M184 404 L180 450 M216 404 L220 450' stroke='#ffffff' stroke-width='5' "
                "stroke-linecap='round'/>"
                "<circle cx='180' cy='452' r='6' fill='#ffffff'/><circle cx='220' cy='452' r='6' "
                "fill='#ffffff'/>",
                skin.c_str(), line.c_str());
            break;
        case 3:  // v-neck sweater over a shirt
            out += A::Fmt(
                "<path d='M162 386 L200 446 L238 386 Z' fill='#ffffff' stroke='%s' "
                "stroke-width='4' stroke-linejoin='round'/>"
                "<path d='M172 386 L200 430 L228 386 Z' fill='%s'/>"
                "<path d='M80 470 L120 470 M280 470 L320 470' stroke='%s' stroke-width='5' "
                "stroke-linecap='round' opacity='0.5'/>",
                line.c_str(), skin.c_str(), dark.c_str());
            break;
        // Number 4 lands here. The apron is a fixed cream colour with a pocket in the shop's
        // caramel, so only the tee around it takes the clothes colour.
        default:  // apron over a tee
            out += A::Fmt(
                "<path d='M162 386 Q200 420 238 386' fill='%s' stroke='%s' stroke-width='5'/>"
                "<path d='M150 430 L250 430 L262 505 L138 505 Z' fill='#fbf3e4' stroke='%s' "
                "stroke-width='5' stroke-linejoin='round'/>"
                "<path d='M150 432 L120 392 M250 432 L280 392' stroke='#fbf3e4' stroke-width='9' "
                "stroke-linecap='round'/>"
                "<rect x='176' y='456' width='48' height='30' rx='8' fill='none' stroke='%s' "
                "stroke-width='4' opacity='0.6'/>",
                skin.c_str(), line.c_str(), line.c_str(), A::kCaramel);
            break;
    }
    return out;
}

}  // namespace

// Each main part is a stride times the index, plus a slow shift. For index 12, hair is (36 + 1) %
// 10 = 7, clothes (24 + 2) % 5 = 1 and skin 62 % 7 = 6. The shift stops a short cycle from
// repeating exactly: index 0 has hair 0, while index 10 has (30 + 1) % 10 = 1. The index should
// not be negative, because % keeps the sign.
CustomerArt::Parts CustomerArt::PartsFor(int index) {
    Mix mix(index);
    Parts p;
    // The main parts step through their tables with strides that share no factor with the
    // table sizes, so the first thirty people never repeat a face-hair-clothes combination.
    p.hair = (index * 3 + index / kHairs) % kHairs;
    p.face = (index + index / 3) % kFaces;
    p.skin = (index * 5 + 2) % static_cast<int>(kSkins.size());
    p.clothes = (index * 2 + index / kClothes) % kClothes;
    p.clothesColor = (index * 7 + 3) % static_cast<int>(kClothesColors.size());
    // From here on the choices are taken from one sequence, so their order is part of each
    // person's look. A draw added, removed or moved changes all those after it. A new trait
    // belongs after the last draw, where it leaves existing people as they are.
    p.hairColor = mix.Below(static_cast<int>(kHairColors.size()));
    p.eyes = mix.Below(kEyes);
    p.brows = mix.Below(kBrows);
    // Customers come for coffee: mostly smiling.
    p.mouth = mix.Below(kMouths);
    p.accentColor = mix.Below(static_cast<int>(kAccents.size()));
    p.glasses = mix.Chance(30);
    // Drawn even for people without glasses. Making it depend on p.glasses would shift the later
    // draws for some people and not for others.
    p.squareGlasses = mix.Chance(50);
    p.freckles = mix.Chance(20);
    p.earrings = mix.Chance(35);
    p.scarf = mix.Chance(25);
    // One thing on the head at most, and never over a bun or a quiff.
    const int head = mix.Below(100);
    // Hair 5, the curls, is barred from caps and beanies along with the bun and the quiff.
    const bool roomOnTop = p.hair != 4 && p.hair != 6 && p.hair != 5;
    // One draw of 0 to 99 decides all headwear: 0 to 17 a cap, 18 to 29 a beanie, 30 to 39
    // headphones and the rest nothing. Since the ranges don't overlap, two can't occur together.
    // Hair with no room on top gets nothing from 0 to 29, but may still wear headphones.
    p.cap = roomOnTop && head < 18;
    p.beanie = roomOnTop && head >= 18 && head < 30;
    p.headphones = !p.cap && !p.beanie && head >= 30 && head < 40;
    // The balding look goes with grey or dark hair.
    if (p.hair == 8 && p.hairColor != 5) p.hairColor = (index % 2) ? 5 : 1;
    return p;
}

// Works on its own copy of the parts and replaces just eyes, brows and mouth, so hair, clothes and
// extras stay those of the same person.
CustomerArt::Parts CustomerArt::WithMood(Parts p, Mood mood) {
    struct Expression {
        int eyes, brows, mouth;
    };
    // Happy, plain and unhappy, in the order of Mood.
    constexpr std::array<Expression, 3> kExpressions = {{
        {kEyesClosedSmile, kBrowsRaised, kMouthLaugh},
        {kEyesDots, kBrowsFlat, kMouthFlat},
        {kEyesDots, kBrowsWorried, kMouthFrown},
    }};
    // This has to return before the lookup. The table has no row for Usual, and the subtraction
    // below relies on Usual being 0 with the three moods following as 1 to 3.
    if (mood == Mood::Usual) return p;
    const Expression& e = kExpressions[static_cast<std::size_t>(mood) - 1];
    p.eyes = e.eyes;
    p.brows = e.brows;
    p.mouth = e.mouth;
    return p;
}

// SVG has no depth, so the order of the appended pieces decides what covers what. From back to
// front that is rear hair, body, neck, scarf, ears, face, features, front hair and then
// accessories. Moving a block changes the layering.
std::string CustomerArt::Svg(const Parts& p) {
    // The remainder keeps the lookup inside the table whatever number Parts holds: with seven
    // skins, 9 reads entry 2. The other colour lookups do the same.
    const std::string skin = kSkins[static_cast<std::size_t>(p.skin) % kSkins.size()];
    const std::string skinLine = A::Shade(skin, -0.45f);
    const std::string hair =
        kHairColors[static_cast<std::size_t>(p.hairColor) % kHairColors.size()];
    const std::string hairLine = A::Shade(hair, -0.35f);
    const std::string cloth =
        kClothesColors[static_cast<std::size_t>(p.clothesColor) % kClothesColors.size()];
    const std::string accent = kAccents[static_cast<std::size_t>(p.accentColor) % kAccents.size()];
    const std::string ink = A::kInk;

    std::string s = A::Open(kWidth, kHeight);
    // Goes first, so that long hair falls behind the shoulders as well as behind the head.
    s += HairBack(p.hair, hair, hairLine);
    // The shoulders sit close under the chin.
    s += "<g transform='translate(0,-26)'>" + Body(p.clothes, cloth, skin, A::kInk) + "</g>";
    // Neck, with the chin's shadow.
    s += A::Fmt(
        "<rect x='172' y='290' width='56' height='84' rx='24' fill='%s' stroke='%s' "
        "stroke-width='5'/>",
        skin.c_str(), skinLine.c_str());
    // The shadow reaches a little below the chin. The face is painted later and hides its upper
    // part, leaving a thin band on the neck.
    s +=
        A::Fmt("<path d='M174 318 Q200 336 226 318 L226 300 L174 300 Z' fill='%s' opacity='0.35'/>",
               skinLine.c_str());
    // The neck reaches down to 374 and covers part of the neckline. This curve is the tee's
    // neckline from Body after the lift, 386 - 26 = 360 at the ends and 424 - 26 = 398 at the
    // control point. Change those numbers or the lift and this must follow.
    if (p.clothes == 0 || p.clothes == 2 || p.clothes == 4) {
        // Redraw the neckline over the neck's foot.
        const std::string edge = p.clothes == 2 ? A::Shade(cloth, -0.18f) : cloth;
        s +=
            A::Fmt("<path d='M160 360 Q200 398 240 360' fill='none' stroke='%s' stroke-width='9'/>",
                   edge.c_str());
    }
    // Uses the same lift of 26 as the body, and comes after the neckline so that it wraps over
    // both the neck and the clothes.
    if (p.scarf)
        s += A::Fmt(
            "<g transform='translate(0,-26)'><path d='M150 360 Q200 398 250 360 L258 392 Q200 430 "
            "142 392 Z' fill='%s' stroke='%s' stroke-width='5' stroke-linejoin='round'/>"
            "<path d='M226 396 L246 470 L214 470 L206 400 Z' fill='%s' stroke='%s' "
            "stroke-width='5' stroke-linejoin='round'/>"
            "<path d='M160 376 Q200 404 240 376' fill='none' stroke='#ffffff' stroke-width='5' "
            "opacity='0.5'/></g>",
            accent.c_str(), ink.c_str(), A::Shade(accent, -0.12f).c_str(), ink.c_str());

    // Ears, then the face over them.
    for (int side : {-1, 1}) {
        // The ears are centred at x 110 and 290 with a radius of 20. The face drawn next covers
        // their inner part and leaves the outer rim showing.
        const int x = kCx + side * 90;
        s += A::Fmt("<circle cx='%d' cy='%d' r='20' fill='%s' stroke='%s' stroke-width='5'/>", x,
                    kCy + 12, skin.c_str(), skinLine.c_str());
    }
    s += FaceShape(p.face, skin, skinLine);
    // Cheeks and nose.
    s += A::Fmt(
        "<ellipse cx='%d' cy='%d' rx='19' ry='12' fill='%s' opacity='0.45'/>"
        "<ellipse cx='%d' cy='%d' rx='19' ry='12' fill='%s' opacity='0.45'/>",
        kCx - 56, kCy + 42, A::kRose, kCx + 56, kCy + 42, A::kRose);
    s += A::Fmt(
        "<path d='M%d %d Q%d %d %d %d' fill='none' stroke='%s' stroke-width='5' "
        "stroke-linecap='round'/>",
        kCx - 6, kCy + 34, kCx + 2, kCy + 42, kCx + 8, kCy + 32, skinLine.c_str());
    // Three dots on each cheek, at 46, 55 and 64 from the middle. The k % 2 term drops the middle
    // one by 6 so they don't form a straight row.
    if (p.freckles)
        for (int side : {-1, 1})
            for (int k = 0; k < 3; ++k)
                s += A::Fmt("<circle cx='%d' cy='%d' r='2.6' fill='%s' opacity='0.7'/>",
                            kCx + side * (46 + 9 * k), kCy + 34 + (k % 2) * 6, skinLine.c_str());

    s += Eyes(p.eyes, ink);
    s += Brows(p.brows, hairLine);
    s += Mouth(p.mouth, ink);
    // Comes after the eyes and brows so that a fringe can fall over them. The brows were given the
    // hair's outline colour, so they match it.
    s += HairFront(p.hair, hair, hairLine);

    // Centred at height 253, just below the ear circle's lower edge at 247, so each one hangs from
    // the lobe.
    if (p.earrings)
        for (int side : {-1, 1})
            s += A::Fmt("<circle cx='%d' cy='%d' r='7' fill='%s' stroke='%s' stroke-width='3'/>",
                        kCx + side * 92, kCy + 38, A::kButter, ink.c_str());
    // Drawn after the eyes, so the lenses are filled at just 0.2 opacity to let them show through.
    // The bridge starts 12 from the middle, where a round lens ends: 164 + 24 = 188 = 200 - 12.
    if (p.glasses) {
        const int y = kCy + 12;
        for (int side : {-1, 1}) {
            const int x = kCx + side * 36;
            if (p.squareGlasses)
                s += A::Fmt(
                    "<rect x='%d' y='%d' width='52' height='40' rx='12' fill='#ffffff' "
                    "fill-opacity='0.2' stroke='%s' stroke-width='6'/>",
                    x - 26, y - 20, ink.c_str());
            else
                s += A::Fmt(
                    "<circle cx='%d' cy='%d' r='24' fill='#ffffff' fill-opacity='0.2' stroke='%s' "
                    "stroke-width='6'/>",
                    x, y, ink.c_str());
        }
        s += A::Fmt("<path d='M%d %d Q%d %d %d %d' fill='none' stroke='%s' stroke-width='6'/>",
                    kCx - 12, kCy + 8, kCx, kCy + 2, kCx + 12, kCy + 8, ink.c_str());
    }
    // Hats are painted after the front hair and simply cover it. Nothing trims the hair to fit,
    // which is why PartsFor keeps them off the tall styles.
    if (p.cap)
        s += A::Fmt(
            "<path d='M106 180 C104 104 156 84 200 84 C250 84 300 104 296 180 Z' fill='%s' "
            "stroke='%s' stroke-width='5' stroke-linejoin='round'/>"
            "<path d='M200 176 C240 166 300 164 330 184 C326 196 300 198 280 194 L200 190 Z' "
            "fill='%s' stroke='%s' stroke-width='5' stroke-linejoin='round'/>"
            "<circle cx='200' cy='86' r='9' fill='%s' stroke='%s' stroke-width='4'/>"
            "<path d='M150 110 Q176 96 204 96' fill='none' stroke='#ffffff' stroke-width='7' "
            "stroke-linecap='round' opacity='0.45'/>",
            accent.c_str(), ink.c_str(), A::Shade(accent, -0.2f).c_str(), ink.c_str(),
            A::Shade(accent, -0.2f).c_str(), ink.c_str());
    if (p.beanie)
        s += A::Fmt(
            "<path d='M108 182 C104 108 154 86 200 86 C246 86 296 108 292 182 Z' fill='%s' "
            "stroke='%s' stroke-width='5' stroke-linejoin='round'/>"
            "<rect x='100' y='164' width='200' height='34' rx='17' fill='%s' stroke='%s' "
            "stroke-width='5'/>"
            "<circle cx='200' cy='80' r='20' fill='#ffffff' stroke='%s' stroke-width='5'/>"
            "<path d='M140 120 L140 160 M170 104 L170 160 M200 100 L200 160 M230 104 L230 160 M260 "
            "120 L260 160' stroke='%s' stroke-width='4' opacity='0.5'/>",
            accent.c_str(), ink.c_str(), A::Shade(accent, -0.15f).c_str(), ink.c_str(), ink.c_str(),
            A::Shade(accent, -0.3f).c_str());
    // The pads span x 82 to 118 and 282 to 318, over the visible part of the ears. An earring
    // drawn before them is mostly hidden.
    if (p.headphones)
        s += A::Fmt(
            "<path d='M100 222 C96 110 150 80 200 80 C250 80 304 110 300 222' fill='none' "
            "stroke='%s' stroke-width='14' stroke-linecap='round'/>"
            "<rect x='82' y='196' width='36' height='62' rx='16' fill='%s' stroke='%s' "
            "stroke-width='5'/>"
            "<rect x='282' y='196' width='36' height='62' rx='16' fill='%s' stroke='%s' "
            "stroke-width='5'/>",
            ink.c_str(), accent.c_str(), ink.c_str(), accent.c_str(), ink.c_str());
    s += "</svg>";
    return s;
}

// Gives one entry per customer, each holding the three mood pictures. The count must not be
// negative, because the cast would turn it into a huge size. Zero gives an empty list.
std::vector<GameMngr::Reactions> CustomerArt::MakeReactions(int count) {
    std::vector<GameMngr::Reactions> out(static_cast<std::size_t>(count));
    // The position in this list is the slot the picture takes in Reactions, so reordering it would
    // swap the faces shown. The text is just the end of the sprite's name, as in customer_2_happy.
    constexpr std::array<std::pair<Mood, const char*>, 3> kMoods = {
        {{Mood::Happy, "happy"}, {Mood::Plain, "plain"}, {Mood::Unhappy, "unhappy"}}};
    for (int i = 0; i < count; ++i)
        for (std::size_t m = 0; m < kMoods.size(); ++m)
            out[static_cast<std::size_t>(i)][m] =
                GameSceneArt::Make(Svg(WithMood(PartsFor(i), kMoods[m].first)), {4.f, 5.f},
                                   "customer_" + std::to_string(i) + "_" + kMoods[m].second);
    return out;
}

// Changes the eyes alone, so that switching between this picture and the usual one moves nothing
// but the lids.
CustomerArt::Parts CustomerArt::Blinked(Parts p) {
    p.eyes = kEyesShut;
    return p;
}

// Entry i belongs to customer i, as in Make. The blink is built from the usual face, without a
// mood, so it matches the pictures from Make and not those from MakeReactions.
std::vector<std::shared_ptr<Sprite>> CustomerArt::MakeBlinks(int count) {
    std::vector<std::shared_ptr<Sprite>> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(GameSceneArt::Make(Svg(Blinked(PartsFor(i))), {4.f, 5.f},
                                         "customer_" + std::to_string(i) + "_blink"));
    return out;
}

// The usual faces, one sprite per index from 0 to count - 1. Asking for more later leaves the
// earlier ones the same, since PartsFor looks only at the index and never at the count.
std::vector<std::shared_ptr<Sprite>> CustomerArt::Make(int count) {
    std::vector<std::shared_ptr<Sprite>> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(
            GameSceneArt::Make(Svg(PartsFor(i)), {4.f, 5.f}, "customer_" + std::to_string(i)));
    return out;
}

std::shared_ptr<Sprite> CustomerArt::Puff() {
    // Three round puffs of steam with an angry scribble inside, and two short lines of motion.
    std::string s = GameSceneArt::Open(120, 100);
    s += GameSceneArt::Fmt(
        "<path d='M30 78 C10 78 8 54 26 50 C22 30 46 20 58 34 C66 16 96 20 96 42 C114 44 114 "
        "74 94 78 Z' fill='#ffffff' stroke='%s' stroke-width='5' stroke-linejoin='round'/>"
        "<path d='M44 60 L54 50 L62 60 L72 50 L80 60' fill='none' stroke='%s' stroke-width='5' "
        "stroke-linecap='round' stroke-linejoin='round'/>"
        "<path d='M8 30 L18 36 M16 14 L24 24' stroke='%s' stroke-width='5' "
        "stroke-linecap='round'/>",
        GameSceneArt::kInk, GameSceneArt::kRose, GameSceneArt::kInk);
    // 120 by 100 picture units become 1.2 by 1 world units, the same scale as the customers, so
    // outlines of width 5 look equally thick on both.
    return GameSceneArt::Make(s + "</svg>", {1.2f, 1.f}, "customer_puff");
}
