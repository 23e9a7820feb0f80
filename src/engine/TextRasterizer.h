// What text labels ask of the machine: measuring and drawing a run of UTF-8 text in the game's
// font. The engine declares it; the machine's layer implements it (platform/SdlTextRasterizer)
// and installs it at start. Without one, text measures as nothing and draws nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

// One font: its size in pixels, its weight and the face of the collection (0 the Japanese
// regional design, 1 the Korean).
struct FontSpec {
    int pixelSize = 16;
    bool bold = false;
    int face = 0;
};

// A run of text drawn in one colour: RGBA rows from the top, glyph alpha kept as drawn.
struct TextBitmap {
    int width = 0, height = 0;
    std::vector<Color32> pixels;
};

class TextRasterizer {
public:
    // The one the program installed, or null.
    static TextRasterizer* Instance();
    static void Install(TextRasterizer* rasterizer);

    virtual ~TextRasterizer() = default;

    // The distance from one line to the next, in pixels; 0 when the font cannot be opened.
    virtual int LineSkip(const FontSpec& font) = 0;
    // The advance of `text` in pixels (0 for empty text or no font).
    virtual int Measure(const FontSpec& font, const std::string& text) = 0;
    // Draws `text` in `color`; false (and `out` empty) when it cannot.
    virtual bool Rasterize(const FontSpec& font, const std::string& text, Color32 color,
                           TextBitmap& out) = 0;
    // Changes whenever the fonts themselves change (another file), so drawn text is redone.
    virtual std::uint64_t Version() const = 0;
};
