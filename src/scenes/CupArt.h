// The pictures of the containers that show what they hold: the serving cup as a hot glass mug or
// an iced glass (its back wall, its contents and its glass front, drawn as three pictures so
// what falls in is seen between them), the shot cups' espresso and the steam pitcher's milk.
// Everything is generated from data; the layer rules are CupLayout's.
#pragma once

#include <string>

#include "engine/Math.h"

struct CupLayout;

class CupArt {
public:
    // The back and the front are the cup's own box (world units, pivot at the centre). The
    // drink and the served cup are taller, with this pivot, so the same box is their lower part
    // and what rises over the rim has room above.
    static constexpr Vec2 kCupSize{1.7f, 2.f};
    static constexpr Vec2 kSize{1.7f, 2.8f};
    static constexpr Vec2 kPivot{0.5f, 1.f / 2.8f};
    // The opening, in the cup's local units (its centre at 0, 0): pours aim here.
    static constexpr float kRimY = 0.88f, kRimHalfWidth = 0.66f;

    // The height in the cup's local units of a height given as a fraction of the inside (0 the
    // floor, 1 the rim).
    static float LocalY(float fraction, bool iced);

    // The wall behind the drink: the inside of the glass and the back of its rim.
    static std::string Back(bool iced, bool gold);
    // The drink itself, laid out by `layout`; empty (a document with nothing drawn) when the
    // layout is.
    static std::string Contents(const CupLayout& layout, bool iced);
    // The glass in front: its outline, shine, the front of the rim, and the mug's handle.
    static std::string Front(bool iced, bool gold);
    // All three in one picture, closed for the customer: a lid on the mug, a straw in the glass.
    static std::string Served(const CupLayout& layout, bool iced, bool gold);

    // A shot cup holding `level` (0 empty .. 1 a full shot) of espresso, its crema on top. The
    // picture matches sprites/game/shot_cup (80 x 80).
    static std::string Shot(float level);
    // The steam pitcher's content seen over its rim: `drink` is an IDrink value (-1 empty), with
    // a dome of foam once steamed. The picture matches sprites/game/pitcher (120 x 140).
    static std::string Pitcher(int drink, bool steamed);
};
