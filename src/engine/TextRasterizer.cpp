/*
 * Keeps one program-wide pointer to the rasterizer in use, without owning it.
 */
#include "engine/TextRasterizer.h"

namespace {

TextRasterizer* s_installed = nullptr;

}  // namespace

TextRasterizer* TextRasterizer::Instance() {
    return s_installed;
}

void TextRasterizer::Install(TextRasterizer* rasterizer) {
    s_installed = rasterizer;
}
