#include "platform/SdlRotatedTextures.h"

#include <algorithm>
#include <cmath>

#include "platform/SdlRotation.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// An angle as a whole number of steps, `perQuarter` of them to 90 degrees.
struct Turn {
    long long steps = 0;
    long long perQuarter = 1;
    // Asked at a whole number of quarter turns: SDL moves the pixels there instead of resampling
    // them, and lands up to a pixel away from its resampled turns next to it.
    bool quarters = false;
    double Degrees() const {
        const double degrees = static_cast<double>(steps) * 90.0 / perQuarter;
        // A hair off a quarter turn that was not asked for, so the picture is resampled as SDL
        // resamples it just off the quarter.
        return steps % perQuarter == 0 && !quarters ? degrees + 1e-6 : degrees;
    }
    long long Key() const { return steps * 2 + (quarters ? 1 : 0); }
};

Turn TurnOf(double degrees, int w, int h) {
    // A step turns the farthest corner, half the diagonal out, by a quarter of a pixel: the angle
    // drawn is within an eighth of a pixel of the one asked, at the corners.
    const double reach = std::max(1.0, std::hypot(w, h) / 2);
    const double step = 0.25 / reach * 180.0 / kPi;
    Turn turn;
    turn.perQuarter = static_cast<long long>(std::ceil(90.0 / step));
    turn.steps = std::llround(degrees / 90.0 * static_cast<double>(turn.perQuarter));
    turn.quarters = static_cast<long long>(degrees / 90) == degrees / 90;
    return turn;
}

}  // namespace

double SdlRotatedTextures::DrawnDegrees(double degrees, int w, int h) {
    return TurnOf(degrees, w, h).Degrees();
}

void SdlRotatedTextures::Draw(SDL_Renderer* renderer, std::uint64_t generation,
                              SdlStretchedTextures& stretched, SDL_Texture* texture,
                              const Copy& copy, Color32 tint) {
    if (!renderer || !texture) return;
    // SDL stretches the picture to the whole pixels below the copy's size and turns that about
    // the copy's own middle, from the whole pixel below its top-left corner.
    const int w = static_cast<int>(copy.dst.w), h = static_cast<int>(copy.dst.h);
    if (w <= 0 || h <= 0) return;
    const Turn turn = TurnOf(copy.degrees, w, h);
    const Key key{copy.picture, copy.texW,  copy.texH,  copy.src,
                  copy.dst.w,   copy.dst.h, turn.Key(), copy.flip};
    m_kept.Follow(generation);
    const Entry* entry = m_kept.Find(key);
    if (!entry) entry = Make(renderer, generation, stretched, texture, copy, key, turn.Degrees());
    if (!entry) {
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyExF(renderer, texture, &copy.src, &copy.dst, turn.Degrees(), nullptr,
                          static_cast<SDL_RendererFlip>(copy.flip));
        return;
    }
    SDL_SetTextureColorMod(entry->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(entry->texture, tint.a);
    const SDL_Rect to{static_cast<int>(copy.dst.x) + entry->box.x,
                      static_cast<int>(copy.dst.y) + entry->box.y, entry->box.w, entry->box.h};
    SDL_RenderCopy(renderer, entry->texture, nullptr, &to);
}

const SdlRotatedTextures::Entry* SdlRotatedTextures::Make(SDL_Renderer* renderer,
                                                          std::uint64_t generation,
                                                          SdlStretchedTextures& stretched,
                                                          SDL_Texture* texture, const Copy& copy,
                                                          const Key& key, double degrees) {
    // 1. The picture stretched to its whole pixels, read back (unless it is the last one read).
    const int w = static_cast<int>(copy.dst.w), h = static_cast<int>(copy.dst.h);
    const Upright wanted{copy.picture, generation, copy.texW, copy.texH, w, h, copy.src};
    if (!(m_uprightOf == wanted)) {
        m_uprightOf = {};
        SDL_Texture* upright = stretched.Get(renderer, generation, texture,
                                             {copy.picture, copy.texW, copy.texH, copy.src, w, h});
        if (!upright || !Read(renderer, upright, w, h)) return nullptr;
        m_uprightOf = wanted;
    }

    // 2. Turned into a texture of its box, which blends as the picture does.
    const SdlRotation rotation(w, h, degrees, {copy.dst.w / 2.0f, copy.dst.h / 2.0f},
                               (copy.flip & SDL_FLIP_HORIZONTAL) != 0,
                               (copy.flip & SDL_FLIP_VERTICAL) != 0);
    const SDL_Rect& box = rotation.Box();
    const std::size_t bytes = static_cast<std::size_t>(box.w) * static_cast<std::size_t>(box.h) * 4;
    if (box.w <= 0 || box.h <= 0 || bytes > kBudgetBytes) return nullptr;
    m_kept.MakeRoom(bytes);
    SDL_Texture* made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STREAMING, box.w, box.h);
    void* pixels = nullptr;
    int pitch = 0;
    if (!made || SDL_LockTexture(made, nullptr, &pixels, &pitch) != 0) {
        if (made) SDL_DestroyTexture(made);
        return nullptr;
    }
    rotation.Apply(m_upright.data(), static_cast<std::uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(made);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);  // its corners are see-through

    return &m_kept.Add({key, made, box, bytes});
}

bool SdlRotatedTextures::Read(SDL_Renderer* renderer, SDL_Texture* texture, int w, int h) {
    m_upright.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_Rect clip{0, 0, 0, 0};
    const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    if (clipped) SDL_RenderGetClipRect(renderer, &clip);
    const bool ok = SDL_SetRenderTarget(renderer, texture) == 0 &&
                    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                         m_upright.data(), w * 4) == 0;
    SDL_SetRenderTarget(renderer, target);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    return ok;
}

void SdlRotatedTextures::EndFrame(std::uint64_t generation) {
    m_kept.EndFrame(generation);
}

void SdlRotatedTextures::Forget() {
    m_kept.Forget();
    m_uprightOf = {};
}
