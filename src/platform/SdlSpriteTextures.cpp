#include "platform/SdlSpriteTextures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "platform/SdlRenderer.h"

namespace {

// Each size step is 6% larger than the last: a sprite that grows or shrinks a little keeps its
// texture, and a texture is never stretched by more than that.
constexpr double kBucketStep = 1.06;
constexpr int kMaxTexturesPerSprite = 3;
constexpr int kMaxTextureSide = 4096;
std::uint64_t s_useClock = 0;

}  // namespace

SdlSpriteTextures::~SdlSpriteTextures() {
    for (auto& e : m_textures)
        if (e.texture && e.generation == SdlRenderer::LiveGeneration())
            SDL_DestroyTexture(e.texture);
}

SDL_Texture* SdlSpriteTextures::For(const Sprite& sprite, SdlRenderer& renderer, float drawnW,
                                    float drawnH, int& w, int& h) {
    Sprite::Impl& source = sprite.impl();
    auto* mine = dynamic_cast<SdlSpriteTextures*>(source.backend.get());
    if (!mine) {
        auto made = std::make_unique<SdlSpriteTextures>();
        mine = made.get();
        source.backend = std::move(made);
    }
    return mine->Texture(source, renderer, drawnW, drawnH, w, h);
}

SDL_Surface* SdlSpriteTextures::Bitmap(const Sprite::Impl& source) {
    if (m_bitmap) return m_bitmap.get();
    if (!source.png.empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(source.png.data(), static_cast<int>(source.png.size()));
        m_bitmap.reset(rw ? IMG_LoadPNG_RW(rw) : nullptr);
        if (rw) SDL_RWclose(rw);
        if (!m_bitmap) Log::Warning("sprite " + source.name + ": cannot decode: " + IMG_GetError());
        return m_bitmap.get();
    }
    const int width = static_cast<int>(source.naturalPixels.x);
    const int height = static_cast<int>(source.naturalPixels.y);
    if (source.pixels.size() != static_cast<std::size_t>(width) * height) return nullptr;
    m_bitmap.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!m_bitmap) return nullptr;
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(m_bitmap->pixels) +
                        static_cast<std::ptrdiff_t>(y) * m_bitmap->pitch,
                    source.pixels.data() + static_cast<std::size_t>(y) * width,
                    static_cast<std::size_t>(width) * 4);
    return m_bitmap.get();
}

SDL_Texture* SdlSpriteTextures::Texture(const Sprite::Impl& source, SdlRenderer& renderer,
                                        float drawnW, float drawnH, int& w, int& h) {
    const bool vector = source.vector;
    const Vec2 naturalPixels = source.naturalPixels;
    // Textures of a renderer that has gone were freed with it.
    std::erase_if(m_textures,
                  [&](const Entry& e) { return e.generation != renderer.Generation(); });

    int bucket = 0;
    int wantW = 0, wantH = 0;
    if (vector) {
        const double scale = std::max({static_cast<double>(drawnW) / naturalPixels.x,
                                       static_cast<double>(drawnH) / naturalPixels.y, 1e-3});
        bucket = static_cast<int>(std::ceil(std::log(scale) / std::log(kBucketStep) - 1e-6));
        double s = std::pow(kBucketStep, bucket);
        const double side = std::max(naturalPixels.x, naturalPixels.y) * s;
        if (side > kMaxTextureSide) {
            s *= kMaxTextureSide / side;
            bucket = static_cast<int>(std::floor(std::log(s) / std::log(kBucketStep)));
            s = std::pow(kBucketStep, bucket);
        }
        wantW = std::max(1, static_cast<int>(std::lround(naturalPixels.x * s)));
        wantH = std::max(1, static_cast<int>(std::lround(naturalPixels.y * s)));
    }
    for (auto& e : m_textures) {
        if (e.bucket == bucket) {
            e.lastUse = ++s_useClock;
            w = e.w;
            h = e.h;
            return e.texture;
        }
    }

    SdlSurfacePtr surface;
    if (vector) {
        SDL_RWops* rw = SDL_RWFromConstMem(source.svg.data(), static_cast<int>(source.svg.size()));
        surface.reset(rw ? IMG_LoadSizedSVG_RW(rw, wantW, wantH) : nullptr);
        if (rw) SDL_RWclose(rw);
    }
    SDL_Surface* picture = vector ? surface.get() : Bitmap(source);
    if (!picture) {
        if (vector)
            Log::Warning("sprite " + source.name + ": SVG rasterisation failed: " + IMG_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer.sdl(), picture);
    if (!texture) {
        Log::Warning("sprite " + source.name + ": texture failed: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (static_cast<int>(m_textures.size()) >= kMaxTexturesPerSprite) {
        auto oldest =
            std::min_element(m_textures.begin(), m_textures.end(),
                             [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        SDL_DestroyTexture(oldest->texture);
        m_textures.erase(oldest);
    }
    m_textures.push_back(
        {bucket, picture->w, picture->h, texture, renderer.Generation(), ++s_useClock});
    w = picture->w;
    h = picture->h;
    return texture;
}
