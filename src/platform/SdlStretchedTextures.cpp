#include "platform/SdlStretchedTextures.h"

#include <algorithm>

SDL_Texture* SdlStretchedTextures::Get(SDL_Renderer* renderer, std::uint64_t generation,
                                       SDL_Texture* texture, const Key& key) {
    if (!renderer || !texture || key.w <= 0 || key.h <= 0) return nullptr;
    m_kept.Follow(generation);
    if (const Entry* kept = m_kept.Find(key)) return kept->texture;
    const std::size_t bytes = static_cast<std::size_t>(key.w) * static_cast<std::size_t>(key.h) * 4;
    m_kept.MakeRoom(bytes);
    SDL_Texture* made = Make(renderer, texture, key);
    if (made) m_kept.Add({key, made, bytes});
    return made;
}

SDL_Texture* SdlStretchedTextures::Make(SDL_Renderer* renderer, SDL_Texture* texture,
                                        const Key& key) {
    // In the picture's own format, so its pixels take the same way to the screen as they do
    // when the copy stretches them itself.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    SDL_Texture* made = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, key.w, key.h);
    if (!made) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_Rect clip{0, 0, 0, 0};
    const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    if (clipped) SDL_RenderGetClipRect(renderer, &clip);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);

    // The picture's own pixels, alpha included, with nothing under them: the caller's copy
    // blends and tints them as the picture itself would have been.
    bool ok = SDL_SetRenderTarget(renderer, made) == 0;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    ok = ok && SDL_RenderCopy(renderer, texture, &key.src, nullptr) == 0;

    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetRenderTarget(renderer, target);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    if (!ok) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    // Blended unless a copy of it says otherwise, as every picture is.
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    return made;
}

void SdlStretchedTextures::EndFrame(std::uint64_t generation) {
    m_kept.EndFrame(generation);
}

void SdlStretchedTextures::Forget() {
    m_kept.Forget();
}
