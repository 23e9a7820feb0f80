// A turned or mirrored copy drawn through the kept turned pictures, on the real SDL software
// renderer, against SDL's own rotated copy of the same picture; and the memory those pictures
// keep.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/SdlRotatedTextures.h"
#include "platform/SdlStretchedTextures.h"

namespace {

constexpr int kW = 400, kH = 300;

// Stripes and a soft, half-transparent border: any shift or change in the resampling shows.
std::vector<std::uint32_t> Picture(int w, int h) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool border = x < 4 || y < 4 || x >= w - 4 || y >= h - 4;
            const std::uint32_t a = border ? 60 + 30 * static_cast<std::uint32_t>(x % 4) : 255;
            const std::uint32_t r = (x / 3) % 2 ? 230 : 40, g = (y * 9) & 255, b = (x * y) & 255;
            pixels[static_cast<std::size_t>(y) * w + x] = a << 24 | r << 16 | g << 8 | b;
        }
    return pixels;
}

class RotatedCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        for (Target& t : targets) {
            t.surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
            ASSERT_NE(t.surface, nullptr) << SDL_GetError();
            t.renderer = SDL_CreateSoftwareRenderer(t.surface);
            ASSERT_NE(t.renderer, nullptr) << SDL_GetError();
        }
    }
    void TearDown() override {
        for (Target& t : targets) {
            if (t.renderer) SDL_DestroyRenderer(t.renderer);
            if (t.surface) SDL_FreeSurface(t.surface);
        }
    }

    struct Target {
        SDL_Surface* surface = nullptr;
        SDL_Renderer* renderer = nullptr;
    };
    // [0] is drawn by SDL's own rotated copy, [1] through the kept turned pictures.
    Target targets[2];

    SDL_Texture* Texture(SDL_Renderer* renderer, std::vector<std::uint32_t>& pixels, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    }
    // A background that a badly blended copy would show through.
    static void Clear(SDL_Renderer* renderer) {
        SDL_SetRenderDrawColor(renderer, 40, 90, 160, 255);
        SDL_RenderClear(renderer);
    }
    static std::vector<std::uint32_t> Pixels(const Target& t) {
        SDL_RenderFlush(t.renderer);
        const auto* p = static_cast<const std::uint32_t*>(t.surface->pixels);
        return {p, p + kW * kH};
    }

    // The largest channel difference, and how many pixels differ by more than `level`.
    struct Difference {
        int most = 0;
        int over = 0;
    };
    static Difference Compare(const std::vector<std::uint32_t>& a,
                              const std::vector<std::uint32_t>& b, int level) {
        Difference d;
        for (std::size_t i = 0; i < a.size(); ++i) {
            int most = 0;
            for (int shift = 0; shift < 32; shift += 8)
                most = std::max(most, std::abs(static_cast<int>((a[i] >> shift) & 255) -
                                               static_cast<int>((b[i] >> shift) & 255)));
            d.most = std::max(d.most, most);
            d.over += most > level ? 1 : 0;
        }
        return d;
    }
    // How many pixels of `b` have no pixel within one pixel of them in `a` that is within `level`
    // in every channel: a copy up to a pixel off still matches.
    static int Unmatched(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                         int level) {
        int unmatched = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                bool found = false;
                for (int dy = -1; dy <= 1 && !found; ++dy)
                    for (int dx = -1; dx <= 1 && !found; ++dx) {
                        const int nx = std::clamp(x + dx, 0, kW - 1),
                                  ny = std::clamp(y + dy, 0, kH - 1);
                        found = Compare({a[static_cast<std::size_t>(ny) * kW + nx]},
                                        {b[static_cast<std::size_t>(y) * kW + x]}, level)
                                    .over == 0;
                    }
                unmatched += found ? 0 : 1;
            }
        return unmatched;
    }
};

TEST_F(RotatedCopyTest, MatchesSdlsOwnRotatedCopy) {
    struct Case {
        const char* what;
        int w, h;        // the picture's texture
        SDL_FRect dst;   // the copy, unturned
        double degrees;  // clockwise
        int flip;        // SDL_RendererFlip bits
        Color32 tint;
    };
    const Case cases[] = {
        {"a small turn, scaled down, from a fractional place",
         61,
         37,
         {120.4f, 90.7f, 55.3f, 33.6f},
         13.7,
         0,
         {}},
        {"a steep turn the other way", 61, 37, {150.f, 120.f, 61.f, 37.f}, -58.2, 0, {}},
        {"nearly upside down (a turned bottle)",
         75,
         142,
         {160.2f, 60.9f, 72.f, 136.8f},
         179.99998634,
         0,
         {}},
        {"a quarter turn, exactly", 61, 37, {140.5f, 100.5f, 61.f, 37.f}, 90.0, 0, {}},
        {"mirrored across, unturned",
         61,
         37,
         {100.f, 100.f, 70.5f, 40.2f},
         0.0,
         SDL_FLIP_HORIZONTAL,
         {}},
        {"mirrored down and turned",
         61,
         37,
         {130.f, 110.f, 61.f, 37.f},
         33.3,
         SDL_FLIP_VERTICAL,
         {}},
        {"mirrored both ways, turned past a half",
         61,
         37,
         {130.f, 110.f, 50.f, 30.f},
         -200.1,
         3,
         {}},
        {"tinted and half transparent",
         61,
         37,
         {120.f, 90.f, 61.f, 37.f},
         21.0,
         0,
         {255, 128, 64, 140}},
        {"partly off the surface", 61, 37, {-20.6f, -10.2f, 61.f, 37.f}, 40.0, 0, {}},
        {"a piece a few pixels across", 17, 13, {200.f, 150.f, 15.84f, 5.04f}, -42.0, 0, {}},
    };
    for (const Case& k : cases) {
        std::vector<std::uint32_t> picture = Picture(k.w, k.h);
        SDL_Texture* own = Texture(targets[0].renderer, picture, k.w, k.h);
        SDL_Texture* ours = Texture(targets[1].renderer, picture, k.w, k.h);
        SdlStretchedTextures stretched;
        SdlRotatedTextures rotated;
        const SDL_Rect src{0, 0, k.w, k.h};
        const int w = static_cast<int>(k.dst.w), h = static_cast<int>(k.dst.h);
        const double drawnAt = SdlRotatedTextures::DrawnDegrees(k.degrees, w, h);
        auto draw = [&](double sdlDegrees) {
            Clear(targets[0].renderer);
            Clear(targets[1].renderer);
            SDL_SetTextureColorMod(own, k.tint.r, k.tint.g, k.tint.b);
            SDL_SetTextureAlphaMod(own, k.tint.a);
            SDL_RenderCopyExF(targets[0].renderer, own, &src, &k.dst, sdlDegrees, nullptr,
                              static_cast<SDL_RendererFlip>(k.flip));
            rotated.Draw(targets[1].renderer, 1, stretched, ours,
                         {7, k.w, k.h, src, k.dst, k.degrees, k.flip}, k.tint);
        };
        // At the angle it is drawn at, SDL's pixels to within the 8-bit weights' rounding.
        draw(drawnAt);
        const Difference same = Compare(Pixels(targets[0]), Pixels(targets[1]), 3);
        EXPECT_EQ(same.over, 0) << k.what << ": " << same.over << " pixels, up to " << same.most;
        EXPECT_LE(std::abs(drawnAt - k.degrees) * 3.14159 / 180 * std::hypot(w, h) / 2, 0.125)
            << k.what;
        // At the angle asked, to within a pixel: an eighth of a pixel's turn at the far corners.
        draw(k.degrees);
        EXPECT_EQ(Unmatched(Pixels(targets[0]), Pixels(targets[1]), 32), 0) << k.what;
        EXPECT_GT(rotated.Bytes(), 0U) << k.what;
        SDL_DestroyTexture(own);
        SDL_DestroyTexture(ours);
    }
}

TEST_F(RotatedCopyTest, KeepsItsPicturesWithinItsBudgetAndForgetsThemWithTheirRenderer) {
    std::vector<std::uint32_t> picture = Picture(300, 200);
    SDL_Renderer* renderer = targets[1].renderer;
    SDL_Texture* texture = Texture(renderer, picture, 300, 200);
    SdlStretchedTextures stretched;
    SdlRotatedTextures rotated;
    const SdlRotatedTextures::Copy still{1, 300, 200, {0, 0, 300, 200}, {50, 50, 300, 200}, 5, 0};
    Clear(renderer);
    rotated.Draw(renderer, 1, stretched, texture, still, {});
    const std::vector<std::uint32_t> first = Pixels(targets[1]);
    // A picture that keeps turning: every frame a new angle, each turned copy about half a
    // megabyte.
    std::size_t most = 0;
    for (int frame = 0; frame < 60; ++frame) {
        SdlRotatedTextures::Copy turning = still;
        turning.degrees = 10 + frame * 2.5;
        rotated.Draw(renderer, 1, stretched, texture, turning, {});
        rotated.EndFrame(1);
        most = std::max(most, rotated.Bytes());
        ASSERT_LE(rotated.Bytes(), SdlRotatedTextures::kBudgetBytes) << "frame " << frame;
    }
    EXPECT_GT(most, SdlRotatedTextures::kBudgetBytes / 2);
    // The first angle was let go and is made again with the same pixels.
    Clear(renderer);
    rotated.Draw(renderer, 1, stretched, texture, still, {});
    Clear(renderer);
    rotated.Draw(renderer, 1, stretched, texture, still, {});
    const Difference again = Compare(first, Pixels(targets[1]), 0);
    EXPECT_EQ(again.over, 0);

    // Unused for long enough, everything goes.
    for (std::uint64_t frame = 0; frame <= SdlRotatedTextures::kKeepFrames; ++frame)
        rotated.EndFrame(1);
    EXPECT_EQ(rotated.Bytes(), 0U);

    // A renderer made anew has none of the old one's textures: they are let go, not destroyed
    // (the old renderer freed them; destroying them again is a use after free).
    rotated.Draw(renderer, 1, stretched, texture, still, {});
    ASSERT_GT(rotated.Bytes(), 0U);
    SDL_DestroyRenderer(renderer);
    targets[1].renderer = renderer = SDL_CreateSoftwareRenderer(targets[1].surface);
    ASSERT_NE(renderer, nullptr);
    texture = Texture(renderer, picture, 300, 200);
    SdlRotatedTextures::Copy small = still;
    small.dst = {10, 10, 30, 20};
    rotated.Draw(renderer, 2, stretched, texture, small, {});
    EXPECT_LT(rotated.Bytes(), std::size_t{40 * 40 * 4});
    EXPECT_GT(rotated.Bytes(), 0U);
}

}  // namespace
