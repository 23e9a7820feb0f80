// Text measured and drawn with SDL2_ttf in the fonts of the FontCache (private to the platform
// layer; the program installs it through SdlPlatform::CreateRenderer).
#pragma once

#include "engine/TextRasterizer.h"

using TTF_Font = struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's name

class SdlTextRasterizer final : public TextRasterizer {
public:
    static SdlTextRasterizer& Instance();

    int LineSkip(const FontSpec& font) override;
    int Measure(const FontSpec& font, const std::string& text) override;
    bool Rasterize(const FontSpec& font, const std::string& text, Color32 color,
                   TextBitmap& out) override;
    std::uint64_t Version() const override;

private:
    SdlTextRasterizer() = default;
    static TTF_Font* Open(const FontSpec& font);
};
