/*
 * Turns font specs and UTF-8 text into line heights, widths or RGBA pixels through SDL2_ttf.
 * Measuring and drawing both get their font from Open, which may first switch the face set in the
 * FontCache. A font that cannot be had gives 0 or false.
 */
#include "platform/SdlTextRasterizer.h"

#include <SDL_ttf.h>

#include <cstring>

#include "platform/FontCache.h"
#include "platform/SdlOwners.h"

SdlTextRasterizer& SdlTextRasterizer::Instance() {
    static SdlTextRasterizer rasterizer;
    return rasterizer;
}

TTF_Font* SdlTextRasterizer::Open(const FontSpec& font) {
    // Get is passed only size and weight, so the face must be set before it.
    if (FontCache::Face() != font.face) FontCache::SetFace(font.face);
    return FontCache::Instance().Get(font.pixelSize, font.bold);
}

int SdlTextRasterizer::LineSkip(const FontSpec& font) {
    TTF_Font* ttf = Open(font);
    return ttf ? TTF_FontLineSkip(ttf) : 0;
}

int SdlTextRasterizer::Measure(const FontSpec& font, const std::string& text) {
    if (text.empty()) return 0;
    TTF_Font* ttf = Open(font);
    int w = 0, h = 0;
    if (!ttf || TTF_SizeUTF8(ttf, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

bool SdlTextRasterizer::Rasterize(const FontSpec& font, const std::string& text, Color32 color,
                                  TextBitmap& out) {
    // Cleared first, so a failed call does not leave the previous text's pixels behind.
    out = {};
    TTF_Font* ttf = Open(font);
    if (!ttf || text.empty()) return false;
    SdlSurfacePtr glyphs(
        TTF_RenderUTF8_Blended(ttf, text.c_str(), SDL_Color{color.r, color.g, color.b, color.a}));
    if (!glyphs) return false;
    // One known layout (RGBA bytes) whatever the library drew in.
    SdlSurfacePtr rgba(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    // Row by row, since the pitch may exceed width * 4: at width 3 and pitch 16, row 2 is read
    // from byte 32 but written at pixel 6.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.pixels.data() + static_cast<std::size_t>(y) * out.width,
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(out.width) * 4);
    return true;
}

std::uint64_t SdlTextRasterizer::Version() const {
    return FontCache::Version();
}
