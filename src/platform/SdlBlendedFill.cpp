/*
 * Blends one colour into 32-bit pixels through look-up tables. The constructor fills a table per
 * channel, and Fill then only reads them, so one object can serve many calls. Fill does not check
 * the layout: callers ask Fits first, because its shifts are fixed.
 */
#include "platform/SdlBlendedFill.h"

#include <algorithm>

namespace {

// SDL's own product of two channel values, rounded down.
unsigned Mul(unsigned a, unsigned b) {
    return a * b / 255;
}

}  // namespace

SdlBlendedFill::SdlBlendedFill(SDL_Color colour) {
    // The colour is premultiplied by its alpha once; alpha itself is blended unpremultiplied.
    const unsigned a = colour.a, see = 255 - a;
    const unsigned own[4] = {Mul(colour.r, a), Mul(colour.g, a), Mul(colour.b, a), a};
    // The sum stays within 255, since Mul(see, v) is at most 255 - a and own at most a. With red
    // 200 and alpha 128, own is 100 and an old red of 50 becomes 24 + 100 = 124.
    for (std::size_t channel = 0; channel < 4; ++channel)
        for (unsigned v = 0; v < 256; ++v)
            m_blended[channel][v] = static_cast<std::uint8_t>(Mul(see, v) + own[channel]);
}

bool SdlBlendedFill::Fits(const SDL_Surface& target) {
    const SDL_PixelFormat& f = *target.format;
    return f.BytesPerPixel == 4 && f.Rmask == 0x00FF0000 && f.Gmask == 0x0000FF00 &&
           f.Bmask == 0x000000FF && (f.Amask == 0 || f.Amask == 0xFF000000);
}

void SdlBlendedFill::Fill(SDL_Surface& target, const SDL_Rect* rects, int count,
                          const SDL_Rect& clip) const {
    // Cutting to the surface as well keeps writes inside its pixels when clip reaches past it.
    const SDL_Rect whole{0, 0, target.w, target.h};
    SDL_Rect bounds{0, 0, 0, 0};
    if (!SDL_IntersectRect(&whole, &clip, &bounds)) return;
    // Without an alpha channel SDL leaves the top byte clear.
    const bool alpha = target.format->Amask != 0;
    const auto& [red, green, blue, cover] = m_blended;
    for (int i = 0; i < count; ++i) {
        SDL_Rect r{0, 0, 0, 0};
        if (!SDL_IntersectRect(&rects[i], &bounds, &r)) continue;
        for (int y = r.y; y < r.y + r.h; ++y) {
            // Pitch counts bytes, so the row is found before the cast; r.x, added after it, counts
            // pixels.
            auto* pixel =
                reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * target.pitch) +
                r.x;
            for (int x = 0; x < r.w; ++x, ++pixel) {
                const std::uint32_t p = *pixel;
                std::uint32_t out = static_cast<std::uint32_t>(red[(p >> 16) & 0xFF]) << 16 |
                                    static_cast<std::uint32_t>(green[(p >> 8) & 0xFF]) << 8 |
                                    blue[p & 0xFF];
                if (alpha) out |= static_cast<std::uint32_t>(cover[p >> 24]) << 24;
                *pixel = out;
            }
        }
    }
}
