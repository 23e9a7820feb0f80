// What the SDL renderer keeps for one sprite (private to the platform layer): the textures
// rasterised from its source per size bucket, and a PNG's decoded pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Sprite.h"
#include "platform/SdlOwners.h"

class SdlRenderer;

class SdlSpriteTextures final : public Sprite::BackendData {
public:
    SdlSpriteTextures() = default;
    SdlSpriteTextures(const SdlSpriteTextures&) = delete;
    SdlSpriteTextures& operator=(const SdlSpriteTextures&) = delete;
    ~SdlSpriteTextures() override;

    // A texture of `sprite` for drawing at drawnW x drawnH pixels (null when the picture cannot
    // be made). Makes the sprite's backend data on first use.
    static SDL_Texture* For(const Sprite& sprite, SdlRenderer& renderer, float drawnW, float drawnH,
                            int& w, int& h);

private:
    struct Entry {
        int bucket = 0;  // size step for SVG; 0 for a bitmap
        int w = 0, h = 0;
        SDL_Texture* texture = nullptr;
        std::uint64_t generation = 0;
        std::uint64_t lastUse = 0;
    };

    SDL_Texture* Texture(const Sprite::Impl& source, SdlRenderer& renderer, float drawnW,
                         float drawnH, int& w, int& h);
    // The bitmap's pixels as a surface: the decoded PNG, or a view of pixels made in code.
    SDL_Surface* Bitmap(const Sprite::Impl& source);

    std::vector<Entry> m_textures;
    SdlSurfacePtr m_bitmap;
};
