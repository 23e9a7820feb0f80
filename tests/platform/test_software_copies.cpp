// Upright pictures drawn by the renderer on SDL's software renderer have the pixels SDL's own
// blended copy gives them: an opaque picture is copied rather than blended, and a scaled one is
// drawn from its kept stretch, and neither may show.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "platform/SdlSpriteTextures.h"
#include "tests/support/HeadlessRenderer.h"
#include "tests/support/WorldFixture.h"

namespace {

constexpr int kW = 640, kH = 360;

// Stripes and a gradient, fully opaque or with see-through stripes and a soft edge.
std::vector<Color32> Picture(int w, int h, bool opaque) {
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool edge = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
            const std::uint8_t a = opaque ? 255 : edge ? 90 : (x / 5) % 3 == 0 ? 0 : 200;
            pixels[static_cast<std::size_t>(y) * w + x] = {
                static_cast<std::uint8_t>((x / 4) % 2 ? 225 : 35), static_cast<std::uint8_t>(y * 7),
                static_cast<std::uint8_t>(x * y), a};
        }
    return pixels;
}

// One picture drawn: its own size and the pixels it is drawn over, top-left corner first.
struct Draw {
    const char* what;
    int picW, picH;
    bool opaque;
    SDL_Rect to;  // screen pixels
    Color tint;
};

class SoftwareCopyTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        std::string error;
        renderer = HeadlessRenderer(kW, kH, &error);
        ASSERT_TRUE(renderer) << error;
        reference = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(reference, nullptr) << SDL_GetError();
        sdl = SDL_CreateSoftwareRenderer(reference);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
        if (sdl) SDL_DestroyRenderer(sdl);
        if (reference) SDL_FreeSurface(reference);
        renderer.reset();
        Camera::SetScreenSize(1920, 1080);
        Camera::SetViewport({0, 0, 1, 1});
        WorldTest::TearDown();
    }

    // Draws `draws` in order with the game's renderer (as sprites of the world) and with SDL's
    // own blended copies (as the reference), each over what the ones before drew.
    void DrawBoth(const std::vector<Draw>& draws) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        const float ppu = Camera::PixelsPerUnit();
        int order = 0;
        for (const Draw& d : draws) {
            const std::vector<Color32> pixels = Picture(d.picW, d.picH, d.opaque);
            // Draws of the same picture share one sprite, as the game's do.
            const Vec2 size{d.to.w / ppu, d.to.h / ppu};
            std::shared_ptr<Sprite>& sprite = sprites[{d.picW, d.picH, d.opaque}];
            if (!sprite) sprite = Sprite::FromPixels(d.picW, d.picH, pixels, size);
            const Vec2 drawn = sprite->size();
            GameObject* go = GameObject::Create(d.what);
            const Vec2 middle{d.to.x + d.to.w / 2.f, d.to.y + d.to.h / 2.f};
            go->SetLocalPosition({(middle.x - kW / 2.f) / ppu, (kH / 2.f - middle.y) / ppu, 0});
            go->SetLocalScale({size.x / drawn.x, size.y / drawn.y, 1});
            go->AddComponent<SpriteRenderer>(sprite, order++)->color = d.tint;

            SDL_Surface* surface =
                SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(pixels.data()), d.picW,
                                                   d.picH, 32, d.picW * 4, SDL_PIXELFORMAT_RGBA32);
            ASSERT_NE(surface, nullptr) << SDL_GetError();
            SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, surface);
            SDL_FreeSurface(surface);
            ASSERT_NE(texture, nullptr) << SDL_GetError();
            textures.push_back(texture);
            const Color32 c = Color32::From(d.tint);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(texture, c.a);
            SDL_RenderCopy(sdl, texture, nullptr, &d.to);
        }
    }
    // The pixels that differ between the game's frame and the reference, with the first one.
    int Differing(std::string& first) {
        std::vector<Color32> drawn;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer->ReadPixels(drawn, w, h));
        std::vector<Color32> expected(static_cast<std::size_t>(kW) * kH);
        EXPECT_EQ(
            SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, expected.data(), kW * 4), 0);
        int differ = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * kW + x;
                const Color32 p = drawn[i], q = expected[i];
                if (p.r == q.r && p.g == q.g && p.b == q.b) continue;
                if (differ++ == 0)
                    first = "at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                            std::to_string(p.r) + "," + std::to_string(p.g) + "," +
                            std::to_string(p.b) + " against " + std::to_string(q.r) + "," +
                            std::to_string(q.g) + "," + std::to_string(q.b);
            }
        return differ;
    }

    std::unique_ptr<Renderer> renderer;
    SDL_Surface* reference = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::vector<SDL_Texture*> textures;
    std::map<std::tuple<int, int, bool>, std::shared_ptr<Sprite>> sprites;
};

TEST_F(SoftwareCopyTest, EachPictureHasThePixelsOfSdlsBlendedCopy) {
    const Color white = Color::White();
    // A backdrop over the whole frame, then pictures over it and over each other.
    const std::vector<Draw> draws = {
        {"an opaque backdrop, stretched", 300, 170, true, {0, 0, kW, kH}, white},
        {"an opaque picture at its own size", 80, 60, true, {40, 30, 80, 60}, white},
        {"an opaque picture, scaled up", 90, 70, true, {150, 20, 131, 97}, white},
        {"an opaque picture, scaled down", 120, 90, true, {300, 25, 101, 77}, white},
        {"a see-through picture at its own size", 70, 50, false, {60, 140, 70, 50}, white},
        {"a see-through picture, scaled", 100, 60, false, {170, 150, 127, 81}, white},
        {"an opaque picture, tinted", 60, 60, true, {330, 140, 67, 67}, {1.f, .6f, .8f, 1.f}},
        {"an opaque picture, faded", 60, 60, true, {420, 140, 67, 67}, {1.f, 1.f, 1.f, .5f}},
        {"a see-through picture, tinted and faded",
         60,
         60,
         false,
         {500, 140, 71, 66},
         {.7f, 1.f, .5f, .7f}},
        // Partly covered, and covering; the same opaque picture drawn whole, then faded.
        {"a see-through picture under an opaque one", 90, 80, false, {40, 230, 109, 93}, white},
        {"an opaque picture over it", 50, 50, true, {100, 260, 61, 53}, white},
        {"an opaque picture drawn whole", 80, 70, true, {250, 240, 93, 81}, white},
        {"the same picture faded over it", 80, 70, true, {290, 260, 93, 81}, {1.f, 1.f, 1.f, .4f}},
    };
    // A second frame draws every picture again from what the first one kept.
    DrawBoth(draws);
    for (int frame = 0; frame < 2; ++frame) {
        std::string first;
        const int differ = Differing(first);
        EXPECT_EQ(differ, 0) << "frame " << frame << ": " << differ << " pixels differ, first "
                             << first;
    }
}

TEST(OpaquePicture, OnlyAPictureWithoutAnySeeThroughPixelIsOpaque) {
    struct Case {
        const char* what;
        Uint32 format;
        std::uint8_t alpha;  // of the pixel at 5,3; every other one is 255
        bool opaque;
    };
    const Case cases[] = {
        {"every pixel fully opaque", SDL_PIXELFORMAT_RGBA32, 255, true},
        {"one pixel a hair see-through", SDL_PIXELFORMAT_RGBA32, 254, false},
        {"one pixel clear", SDL_PIXELFORMAT_ARGB8888, 0, false},
        {"a format without alpha", SDL_PIXELFORMAT_RGB888, 0, true},
    };
    for (const Case& c : cases) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 9, 7, 32, c.format);
        ASSERT_NE(s, nullptr) << SDL_GetError();
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 120, 80, 40, 255));
        const SDL_Rect one{5, 3, 1, 1};
        SDL_FillRect(s, &one, SDL_MapRGBA(s->format, 120, 80, 40, c.alpha));
        EXPECT_EQ(Opaque(*s), c.opaque) << c.what;
        SDL_FreeSurface(s);
    }
}

}  // namespace
