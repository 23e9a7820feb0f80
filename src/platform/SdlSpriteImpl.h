// What a Sprite holds (private to the platform layer): the SVG document or the PNG pixels, and
// the textures rasterised from them per renderer and size bucket.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/SdlOwners.h"
#include "platform/Sprite.h"

class SdlRenderer;

struct Sprite::Impl {
    std::string name;
    Vec2 size{1, 1};  // world units
    Vec2 pivot{0.5f, 0.5f};
    bool vector = false;
    std::string svg;           // the document, kept to rasterise again at a new size
    Vec2 naturalPixels{1, 1};  // the document's own size, or the bitmap's
    SdlSurfacePtr bitmap;      // PNG pixels

    struct Entry {
        int bucket = 0;  // size step for SVG; 0 for a bitmap
        int w = 0, h = 0;
        SDL_Texture* texture = nullptr;
        std::uint64_t generation = 0;
        std::uint64_t lastUse = 0;
    };
    std::vector<Entry> textures;

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl();

    // A texture for drawing at drawnW x drawnH pixels (null when the picture cannot be made).
    SDL_Texture* Texture(SdlRenderer& renderer, float drawnW, float drawnH, int& w, int& h);
};

// Reads the natural size of an SVG document from its root's width/height (or viewBox).
bool ParseSvgSize(const std::string& svg, Vec2& out);
