// A picture's pixels turned and mirrored as SDL's software renderer turns them for a rotated or
// flipped copy (private to the platform layer): the same box, and the same pixels, each read
// between its four nearest source pixels with SDL's 16.16 fixed-point steps.
//
// SDL does this on every such copy, allocating its surfaces and testing every pixel of the box
// against the picture's edges; here a row's pixels inside the picture are found once, so the
// rest of the box costs only its clearing.
#pragma once

#include <SDL.h>

#include <cstdint>

class SdlRotation {
public:
    // A w x h picture turned by `degrees` clockwise on screen about `centre` (pixels from its
    // top-left corner), mirrored across first if asked: what SDL_RenderCopyEx takes.
    SdlRotation(int w, int h, double degrees, SDL_FPoint centre, bool flipX, bool flipY);

    // Where the turned picture lies, in pixels from the unturned picture's top-left corner.
    const SDL_Rect& Box() const { return m_box; }

    // Writes the turned picture into Box().w x Box().h pixels `pitch` pixels apart from
    // `from`'s w x h pixels, row after row, with every pixel outside the picture transparent.
    // Works on the four 8-bit channels of any 32-bit pixel layout alike.
    void Apply(const std::uint32_t* from, std::uint32_t* to, int pitch) const;

private:
    // A multiple of 90 degrees: the pixels are moved, not resampled.
    void Move(const std::uint32_t* from, std::uint32_t* to, int pitch) const;
    void Resample(const std::uint32_t* from, std::uint32_t* to, int pitch) const;

    int m_w, m_h;
    SDL_FPoint m_centre;
    bool m_flipX, m_flipY;
    SDL_Rect m_box{0, 0, 0, 0};
    int m_quarterTurns = -1;   // 0..3 for a multiple of 90 degrees, else -1
    int m_sin = 0, m_cos = 0;  // 16.16, sine negated: SDL turns clockwise
};
