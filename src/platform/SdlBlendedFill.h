// Rectangles of one colour blended over a 32-bit surface with SDL's software blend, pixel for
// pixel (private to the platform layer).
//
// SDL blends a filled rectangle by dividing three products by 255 at every pixel; the products
// of one colour's coverage with each of the 256 values a channel can hold are worked out once
// here, so a pixel costs three look-ups.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

class SdlBlendedFill {
public:
    explicit SdlBlendedFill(SDL_Color colour);

    // Whether `target`'s layout is one this blends into (RGB888 or ARGB8888).
    static bool Fits(const SDL_Surface& target);
    // Blends the colour over `rects` of `target` (which Fits), each cut to `clip`, as
    // SDL_BlendFillRects does with SDL_BLENDMODE_BLEND.
    void Fill(SDL_Surface& target, const SDL_Rect* rects, int count, const SDL_Rect& clip) const;

private:
    // A channel's value after the blend, for each value it had: what shows through of it, and
    // the colour's own share.
    std::array<std::array<std::uint8_t, 256>, 4> m_blended{};  // red, green, blue, alpha
};
