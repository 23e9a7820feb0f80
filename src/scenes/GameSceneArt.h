// Small tools for the game scene's pictures: the café palette, formatted SVG text, colour
// shading, and the fixed pictures kept as files under sprites/game.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

class Sprite;

class GameSceneArt {
public:
    // The café palette, shared by the generated pictures and the widgets.
    static constexpr const char* kCream = "#fbf3e4";
    static constexpr const char* kCoffee = "#6f4e37";
    static constexpr const char* kCaramel = "#d69654";
    static constexpr const char* kMint = "#98d4bb";
    static constexpr const char* kRose = "#e8a0a0";
    static constexpr const char* kButter = "#f6d98b";
    static constexpr const char* kInk = "#4a3426";  // outlines

    // printf-style formatting into a string (SVG fragments are built from numbers).
    static std::string Fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // "#rrggbb" moved towards black (amount < 0) or white (amount > 0), amount in -1..1.
    static std::string Shade(const std::string& hex, float amount);
    // "#rrggbb" of a colour (alpha dropped).
    static std::string Hex(Color color);
    // The opening tag of a document of `w` x `h` pixels with a matching viewBox.
    static std::string Open(int w, int h);

    // sprites/game/<name>.svg, with its size in world units; null (logged) when missing.
    static std::shared_ptr<Sprite> Load(const std::string& name, Vec2 worldSize);
    // The width and height a document's opening tag gives it (0 x 0 when it gives none), and
    // those of sprites/game/<name>.svg.
    static Vec2 PixelSize(const std::string& svg);
    static Vec2 SizeOf(const std::string& name);
    // One picture of sprites/game placed in a larger document, in that document's pixels.
    struct Piece {
        std::string name;
        float x, y, w, h;   // upper-left corner and size
        std::string svg{};  // a document made in code, in place of the file `name`
    };
    // A document of `w` x `h` pixels holding the pieces in order (the first lies lowest).
    static std::string Compose(int w, int h, const std::vector<Piece>& pieces);

    // A document made here, with its size in world units.
    static std::shared_ptr<Sprite> Make(const std::string& svg, Vec2 worldSize,
                                        const std::string& name, Vec2 pivot = {0.5f, 0.5f});
};
