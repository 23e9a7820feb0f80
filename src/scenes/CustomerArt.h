// The café's customers, drawn from combinable parts: face shape, skin, hair style and colour,
// eyes, brows and mouth, clothes and their colour, and an accessory or two. Each index always
// draws the same person, and neighbouring indices differ in their main parts.
#pragma once

#include <memory>

#include <string>
#include <vector>
#include "service/GameMngr.h"

class Sprite;

class CustomerArt {
public:
    // The parts one picture is made of; every field indexes a table in CustomerArt.cpp.
    struct Parts {
        int face = 0, skin = 0, hair = 0, hairColor = 0;
        int eyes = 0, brows = 0, mouth = 0;
        int clothes = 0, clothesColor = 0;
        bool glasses = false, squareGlasses = false, cap = false, beanie = false;
        bool earrings = false, scarf = false, headphones = false, freckles = false;
        int accentColor = 0;  // cap, scarf, beanie
    };

    // The parts of customer `index` (stable for a given index).
    static Parts PartsFor(int index);
    // How a customer looks at a served drink: their own face, or the reaction's eyes, brows and
    // mouth on it.
    enum class Mood { Usual, Happy, Plain, Unhappy };
    static Parts WithMood(Parts parts, Mood mood);
    // The same face with the eyes shut, for a blink.
    static Parts Blinked(Parts parts);
    // The SVG document of one customer (400 x 500, head and shoulders, transparent around).
    static std::string Svg(const Parts& parts);
    // Pictures of customers 0 .. count-1.
    static std::vector<std::shared_ptr<Sprite>> Make(int count);
    // Customers 0 .. count-1 with their eyes shut, in the order of Make.
    static std::vector<std::shared_ptr<Sprite>> MakeBlinks(int count);
    // A puff of annoyance (a small cloud with a scribble), 120 x 100, for a customer turned away.
    static std::shared_ptr<Sprite> Puff();
    // The reactions of customers 0 .. count-1, in the order of GameMngr::Reaction.
    static std::vector<GameMngr::Reactions> MakeReactions(int count);
};
