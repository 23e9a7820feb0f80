// Pictures turned and mirrored once for the angles they are drawn at, for SDL's software renderer
// (private to the platform layer).
//
// That renderer's rotated or flipped copy stretches the picture, turns all of it into a surface
// of its own and blends that in, on every call: a picture held at an angle costs as much again
// in every frame that draws it. Here the turned copy is made once per angle (an angle close
// enough to the asked one that no corner moves by more than an eighth of a pixel) and blended in
// as an unscaled copy, which a clip cuts exactly; a picture that keeps turning pays only for
// a turn without SDL's allocations and per-pixel edge tests.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "platform/SdlKeptTextures.h"
#include "platform/SdlStretchedTextures.h"

class SdlRotatedTextures {
public:
    // A copy as SDL_RenderCopyEx takes it (about the middle of `dst`).
    struct Copy {
        std::uint64_t picture = 0;  // the sprite's id, never reused
        int texW = 0, texH = 0;     // the texture it is drawn from
        SDL_Rect src{0, 0, 0, 0};   // the part of that texture
        SDL_FRect dst{0, 0, 0, 0};  // where it lies unturned, in pixels
        double degrees = 0;         // clockwise on screen
        int flip = SDL_FLIP_NONE;   // SDL_RendererFlip bits
    };

    // Kept textures hold at most this many bytes; the least recently used go first.
    static constexpr std::size_t kBudgetBytes = std::size_t{8} << 20;
    // A texture no drawn frame has used for this many drawn frames goes (about two seconds).
    static constexpr std::uint64_t kKeepFrames = 120;

    SdlRotatedTextures() = default;
    SdlRotatedTextures(const SdlRotatedTextures&) = delete;
    SdlRotatedTextures& operator=(const SdlRotatedTextures&) = delete;

    // The angle a w x h picture asked at `degrees` is drawn at: a whole number of steps that
    // divide 90 degrees, each small enough that the picture's corners move a quarter of a pixel
    // (a hair off a quarter turn where one was not asked for).
    static double DrawnDegrees(double degrees, int w, int h);

    // Draws `copy` of `texture` with `renderer` (of `generation`) as SDL_RenderCopyEx draws it
    // at DrawnDegrees, tinted by `tint`, under the renderer's clip. The picture is stretched
    // through `stretched` first, as SDL stretches it. Falls back to SDL's own copy when a
    // texture cannot be made. The renderer's target and clip are as they were.
    void Draw(SDL_Renderer* renderer, std::uint64_t generation, SdlStretchedTextures& stretched,
              SDL_Texture* texture, const Copy& copy, Color32 tint);
    // Ends a frame drawn by the renderer of `generation`: destroys what has gone unused for
    // kKeepFrames of them.
    void EndFrame(std::uint64_t generation);
    // Lets go of every texture without destroying it: the renderer that made them is gone and
    // freed them.
    void Forget();

    std::size_t Bytes() const { return m_kept.Bytes(); }

private:
    // What decides a turned picture's pixels.
    struct Key {
        std::uint64_t picture = 0;
        int texW = 0, texH = 0;
        SDL_Rect src{0, 0, 0, 0};
        float w = 0, h = 0;  // the unturned size: its whole pixels, and the middle turned about
        long long turn = 0;  // the angle drawn at, in DrawnDegrees' steps
        int flip = SDL_FLIP_NONE;
        bool operator==(const Key& o) const {
            return picture == o.picture && texW == o.texW && texH == o.texH && src.x == o.src.x &&
                   src.y == o.src.y && src.w == o.src.w && src.h == o.src.h && w == o.w &&
                   h == o.h && turn == o.turn && flip == o.flip;
        }
    };
    struct Entry {
        Key key;
        SDL_Texture* texture = nullptr;
        SDL_Rect box{0, 0, 0, 0};  // where it lies from the unturned copy's top-left pixel
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
        std::uint64_t lastFrame = 0;
    };
    const Entry* Make(SDL_Renderer* renderer, std::uint64_t generation,
                      SdlStretchedTextures& stretched, SDL_Texture* texture, const Copy& copy,
                      const Key& key, double degrees);
    // The pixels of `texture`, a render target of w x h, as ARGB8888 in m_upright.
    bool Read(SDL_Renderer* renderer, SDL_Texture* texture, int w, int h);

    SdlKeptTextures<Entry, kBudgetBytes, kKeepFrames> m_kept;
    std::vector<std::uint32_t> m_upright;  // the picture being turned
    // What m_upright holds: a bottle tipping over many frames is turned to a new angle in each,
    // from the same upright pixels, which are read back once.
    struct Upright {
        std::uint64_t picture = 0, generation = 0;
        int texW = 0, texH = 0, w = 0, h = 0;
        SDL_Rect src{0, 0, 0, 0};
        bool operator==(const Upright& o) const {
            return picture == o.picture && generation == o.generation && texW == o.texW &&
                   texH == o.texH && w == o.w && h == o.h && src.x == o.src.x && src.y == o.src.y &&
                   src.w == o.src.w && src.h == o.src.h;
        }
    };
    Upright m_uprightOf;
};
