// Pictures stretched once to the whole pixels they are drawn at, for SDL's software renderer
// (private to the platform layer).
//
// That renderer's scaled copy, cut by a clip, resamples only the part the clip lets through,
// from a source window rounded to whole pixels: the same picture redrawn under a small clip lands
// up to a pixel or two off the one drawn whole, and the changed-rectangle redraw leaves a band
// that does not match its surroundings. An unscaled copy is cut exactly, and stretching the whole
// picture first (as SDL itself does for rotated copies and for copies past the surface's edge)
// gives, under any clip, the very pixels of the uncut scaled copy.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/SdlKeptTextures.h"

class SdlStretchedTextures {
public:
    // What decides a stretched picture's pixels.
    struct Key {
        std::uint64_t picture = 0;  // the sprite's id, never reused
        int texW = 0, texH = 0;     // the texture it is stretched from
        SDL_Rect src{0, 0, 0, 0};   // the part of that texture
        int w = 0, h = 0;           // the whole pixels it is drawn at
        bool operator==(const Key& o) const {
            return picture == o.picture && texW == o.texW && texH == o.texH && src.x == o.src.x &&
                   src.y == o.src.y && src.w == o.src.w && src.h == o.src.h && w == o.w && h == o.h;
        }
    };

    // Kept textures hold at most this many bytes; the least recently used go first.
    static constexpr std::size_t kBudgetBytes = std::size_t{32} << 20;
    // A texture no drawn frame has used for this many drawn frames goes (about two seconds of
    // motion): a picture stops being cut when what moved over it has gone.
    static constexpr std::uint64_t kKeepFrames = 120;

    SdlStretchedTextures() = default;
    SdlStretchedTextures(const SdlStretchedTextures&) = delete;
    SdlStretchedTextures& operator=(const SdlStretchedTextures&) = delete;

    // `texture`'s `key.src` stretched to key.w x key.h with `renderer`'s scale quality, made on
    // first use; null when SDL cannot make it. It blends as `texture` did when it was made; the
    // caller sets its tint. The renderer's target and clip, and `texture`'s blend mode and
    // tint, are as they were when it returns.
    SDL_Texture* Get(SDL_Renderer* renderer, std::uint64_t generation, SDL_Texture* texture,
                     const Key& key);
    // Ends a frame drawn by the renderer of `generation`: destroys what has gone unused for
    // kKeepFrames of them.
    void EndFrame(std::uint64_t generation);
    // Lets go of every texture without destroying it: the renderer that made them is gone and
    // freed them.
    void Forget();

    std::size_t Bytes() const { return m_kept.Bytes(); }

private:
    struct Entry {
        Key key;
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
        std::uint64_t lastFrame = 0;
    };
    SDL_Texture* Make(SDL_Renderer* renderer, SDL_Texture* texture, const Key& key);

    SdlKeptTextures<Entry, kBudgetBytes, kKeepFrames> m_kept;
};
