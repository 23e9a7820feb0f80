// What the SDL renderer keeps for one sprite (private to the platform layer): the textures
// rasterised from its source per size bucket, and a PNG's decoded pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "platform/SdlOwners.h"
#include "platform/SdlRenderer.h"

class SdlSpriteTextures final : public Sprite::BackendData {
public:
    SdlSpriteTextures() = default;
    SdlSpriteTextures(const SdlSpriteTextures&) = delete;
    SdlSpriteTextures& operator=(const SdlSpriteTextures&) = delete;
    ~SdlSpriteTextures() override;

    // A texture of `sprite` for drawing at drawnW x drawnH pixels (null when the picture cannot
    // be made), and the rectangle of its pixels that are all fully opaque (see OpaqueInside).
    // Makes the sprite's backend data on first use.
    static SDL_Texture* For(const Sprite& sprite, SdlRenderer& renderer, float drawnW, float drawnH,
                            int& w, int& h, SDL_Rect& solid);

    // Before a frame is drawn: rasterises, on worker threads, every picture of `draws` that has
    // no texture at the size it is drawn, so the frame does not make them one by one.
    static void Prepare(const std::vector<const SpriteDraw*>& draws, SdlRenderer& renderer);

private:
    struct Want {
        int bucket = 0;  // size step for SVG; 0 for a bitmap
        int w = 0, h = 0;
    };
    struct Entry {
        int bucket = 0;  // size step for SVG; 0 for a bitmap
        int w = 0, h = 0;
        SDL_Texture* texture = nullptr;
        std::uint64_t generation = 0;
        std::uint64_t lastUse = 0;
        SDL_Rect solid{0, 0, 0, 0};  // no pixel in it lets anything below show through
    };

    SDL_Texture* Texture(const Sprite::Impl& source, SdlRenderer& renderer, float drawnW,
                         float drawnH, int& w, int& h, SDL_Rect& solid);
    static Want Wanted(const Sprite::Impl& source, float drawnW, float drawnH);
    Entry* Find(const SdlRenderer& renderer, int bucket);
    // Draws the document at the wanted size; safe on any thread.
    static SdlSurfacePtr Rasterise(const Sprite::Impl& source, Want want);
    // `picture` converted to the layout of `layouts` that fits it (opaque throughout or not);
    // null when it is in it already, when SDL chooses, or when the conversion fails. Safe on any
    // thread.
    static SdlSurfacePtr InLayout(SDL_Surface* picture, SdlRenderer::PictureLayouts layouts);
    SDL_Texture* Insert(const Sprite::Impl& source, SdlRenderer& renderer, int bucket,
                        SDL_Surface* picture);
    // The bitmap's pixels as a surface: the decoded PNG, or a view of pixels made in code.
    SDL_Surface* Bitmap(const Sprite::Impl& source);

    std::vector<Entry> m_textures;
    SdlSurfacePtr m_bitmap;
};

// The pixels a sprite call covers on screen, across and up; false when too small to draw.
bool DrawnPixels(const SpriteDraw& draw, float& w, float& h);

// A rectangle of `picture` in which every pixel is fully opaque, as large as a picture with
// soft edges or rounded corners allows; empty when there is none (a see-through hole inside
// also gives none). A format without alpha is opaque throughout.
SDL_Rect OpaqueInside(const SDL_Surface& picture);
