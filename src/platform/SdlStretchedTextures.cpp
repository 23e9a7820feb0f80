#include "platform/SdlStretchedTextures.h"

#include <algorithm>

SDL_Texture* SdlStretchedTextures::Get(SDL_Renderer* renderer, std::uint64_t generation,
                                       SDL_Texture* texture, const Key& key) {
    if (!renderer || !texture || key.w <= 0 || key.h <= 0) return nullptr;
    Follow(generation);
    for (Entry& e : m_entries)
        if (e.key == key) {
            e.lastUse = ++m_useClock;
            e.lastFrame = m_frames;
            return e.texture;
        }
    const std::size_t bytes = static_cast<std::size_t>(key.w) * static_cast<std::size_t>(key.h) * 4;
    Evict(bytes);
    SDL_Texture* made = Make(renderer, texture, key);
    if (made) {
        m_entries.push_back({key, made, bytes, ++m_useClock, m_frames});
        m_bytes += bytes;
    }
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
    SDL_SetTextureBlendMode(made, blend);
    return made;
}

void SdlStretchedTextures::Evict(std::size_t room) {
    while (!m_entries.empty() && m_bytes + room > kBudgetBytes) {
        auto oldest =
            std::min_element(m_entries.begin(), m_entries.end(),
                             [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        SDL_DestroyTexture(oldest->texture);
        m_bytes -= oldest->bytes;
        m_entries.erase(oldest);
    }
}

void SdlStretchedTextures::Follow(std::uint64_t generation) {
    if (generation == m_generation) return;
    Forget();
    m_generation = generation;
}

void SdlStretchedTextures::EndFrame(std::uint64_t generation) {
    Follow(generation);
    ++m_frames;
    std::erase_if(m_entries, [&](const Entry& e) {
        if (m_frames - e.lastFrame <= kKeepFrames) return false;
        SDL_DestroyTexture(e.texture);
        m_bytes -= e.bytes;
        return true;
    });
}

void SdlStretchedTextures::Forget() {
    m_entries.clear();
    m_bytes = 0;
}
