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
#include "engine/Drawable.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteMask.h"
#include "engine/SpriteRenderer.h"
#include "platform/SdlBlendedFill.h"
#include "platform/SdlSpriteTextures.h"
#include "tests/support/HeadlessRenderer.h"
#include "tests/support/WorldFixture.h"

namespace {

constexpr int kW = 640, kH = 360;

// How much of a picture lets what lies below show through.
enum class Seen { Opaque, SoftEdge, SeeThrough };

// Stripes and a gradient: fully opaque, opaque inside a soft edge, or with see-through stripes
// inside a soft edge.
std::vector<Color32> Picture(int w, int h, Seen seen) {
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool edge = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
            const bool stripe = seen == Seen::SeeThrough && (x / 5) % 3 == 0;
            const std::uint8_t a = seen == Seen::Opaque ? 255 : edge ? 90 : stripe ? 0 : 255;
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
    Seen seen;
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
            const std::vector<Color32> pixels = Picture(d.picW, d.picH, d.seen);
            // Draws of the same picture share one sprite, as the game's do.
            const Vec2 size{d.to.w / ppu, d.to.h / ppu};
            std::shared_ptr<Sprite>& sprite = sprites[{d.picW, d.picH, d.seen}];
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
            // In the layout of the surface drawn into, as the game gives its pictures to SDL
            // (SDL's copies between other layouts round a little differently).
            SDL_Surface* laidOut = SDL_ConvertSurfaceFormat(surface, reference->format->format, 0);
            SDL_FreeSurface(surface);
            ASSERT_NE(laidOut, nullptr) << SDL_GetError();
            SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, laidOut);
            SDL_FreeSurface(laidOut);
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
    std::map<std::tuple<int, int, Seen>, std::shared_ptr<Sprite>> sprites;
};

TEST_F(SoftwareCopyTest, EachPictureHasThePixelsOfSdlsBlendedCopy) {
    const Color white = Color::White();
    // A backdrop over the whole frame, then pictures over it and over each other.
    constexpr Seen kOpaque = Seen::Opaque, kSoft = Seen::SoftEdge, kSeeThrough = Seen::SeeThrough;
    const std::vector<Draw> draws = {
        {"an opaque backdrop, stretched", 300, 170, kOpaque, {0, 0, kW, kH}, white},
        {"an opaque picture at its own size", 80, 60, kOpaque, {40, 30, 80, 60}, white},
        {"an opaque picture, scaled up", 90, 70, kOpaque, {150, 20, 131, 97}, white},
        {"an opaque picture, scaled down", 120, 90, kOpaque, {300, 25, 101, 77}, white},
        {"a picture with a soft edge at its own size", 70, 50, kSoft, {450, 20, 70, 50}, white},
        {"a picture with a soft edge, scaled", 70, 50, kSoft, {530, 20, 83, 61}, white},
        {"a see-through picture at its own size", 70, 50, kSeeThrough, {60, 140, 70, 50}, white},
        {"a see-through picture, scaled", 100, 60, kSeeThrough, {170, 150, 127, 81}, white},
        {"an opaque picture, tinted", 60, 60, kOpaque, {330, 140, 67, 67}, {1.f, .6f, .8f, 1.f}},
        {"an opaque picture, faded", 60, 60, kOpaque, {420, 140, 67, 67}, {1.f, 1.f, 1.f, .5f}},
        {"a see-through picture, tinted and faded",
         60,
         60,
         kSeeThrough,
         {500, 140, 71, 66},
         {.7f, 1.f, .5f, .7f}},
        // Partly covered, and covering; the same opaque picture drawn whole, then faded.
        {"a see-through picture under an opaque one",
         90,
         80,
         kSeeThrough,
         {40, 230, 109, 93},
         white},
        {"an opaque picture over it", 50, 50, kOpaque, {100, 260, 61, 53}, white},
        {"an opaque picture drawn whole", 80, 70, kOpaque, {250, 240, 93, 81}, white},
        {"the same picture faded over it",
         80,
         70,
         kOpaque,
         {290, 260, 93, 81},
         {1.f, 1.f, 1.f, .4f}},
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

TEST_F(SoftwareCopyTest, APlateHasThePixelsOfSdlsBlendedRectangle) {
    // Square plates (a rounded one fills the same rectangles, its corners row by row): opaque
    // ones over a picture, and see-through ones over them and over the picture.
    struct Plate : Drawable {
        SDL_Rect at{0, 0, 0, 0};
        Color colour;
        void Draw(Renderer& r) override {
            const float ppu = Camera::PixelsPerUnit();
            r.FillRoundedRect(go().LocalToWorld(),
                              {-at.w / 2.f / ppu, -at.h / 2.f / ppu, at.w / ppu, at.h / ppu}, 0.f,
                              colour);
        }
    };
    struct Case {
        SDL_Rect at;
        Color colour;
    };
    const Case plates[] = {
        {{40, 40, 200, 120}, {.9f, .5f, .2f, 1.f}},
        {{180, 100, 150, 150}, {.2f, .6f, .9f, .5f}},
        {{380, 60, 120, 200}, {.3f, .8f, .4f, 1.f}},
        {{420, 120, 160, 90}, {1.f, 1.f, 1.f, .3f}},
    };
    DrawBoth({{"a picture below", 200, 120, Seen::SeeThrough, {0, 0, kW, kH}, Color::White()}});
    const float ppu = Camera::PixelsPerUnit();
    int order = 10;
    for (const Case& c : plates) {
        GameObject* go = GameObject::Create("plate");
        go->SetLocalPosition({(c.at.x + c.at.w / 2.f - kW / 2.f) / ppu,
                              (kH / 2.f - c.at.y - c.at.h / 2.f) / ppu, 0});
        auto* plate = go->AddComponent<Plate>();
        plate->sortingOrder = order++;
        plate->at = c.at;
        plate->colour = c.colour;
        const Color32 q = Color32::From(c.colour);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, q.r, q.g, q.b, q.a);
        SDL_RenderFillRect(sdl, &c.at);
    }
    std::string first;
    const int differ = Differing(first);
    EXPECT_EQ(differ, 0) << differ << " pixels differ, first " << first;
}

TEST_F(SoftwareCopyTest, APictureCutInsideItsOpaquePartKeepsThePixelsItHasWhole) {
    // A backdrop with a soft edge, scaled, as the window's changed rectangles cut it: each cut
    // lies inside its opaque part, at its edge, or across it.
    DrawBoth({{"a backdrop with a soft edge",
               300,
               170,
               Seen::SoftEdge,
               {0, 0, kW, kH},
               Color::White()}});
    std::vector<Color32> whole;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(whole, w, h));
    GameObject* holder = GameObject::Create("holder");
    auto* mask = holder->AddComponent<SpriteMask>(Vec2{1, 1});
    GameObject* backdrop = world.Find("a backdrop with a soft edge");
    ASSERT_NE(backdrop, nullptr);
    backdrop->SetParent(holder, true);
    backdrop->GetComponent<SpriteRenderer>()->maskInteraction =
        SpriteMaskInteraction::VisibleInsideMask;
    const SDL_Rect cuts[] = {
        {200, 100, 97, 61}, {0, 0, 50, 40}, {600, 300, 40, 60}, {3, 150, 20, 20}};
    const float ppu = Camera::PixelsPerUnit();
    for (const SDL_Rect& cut : cuts) {
        // The backdrop stays where it was drawn whole, at the middle of the screen.
        const Vec3 at{(cut.x + cut.w / 2.f - kW / 2.f) / ppu,
                      (kH / 2.f - cut.y - cut.h / 2.f) / ppu, 0};
        holder->SetLocalPosition(at);
        backdrop->SetLocalPosition({-at.x, -at.y, 0});
        mask->size = {cut.w / ppu, cut.h / ppu};
        std::vector<Color32> drawn;
        ASSERT_TRUE(renderer->ReadPixels(drawn, w, h));
        int differ = 0;
        for (int y = cut.y + 1; y < cut.y + cut.h - 1; ++y)
            for (int x = cut.x + 1; x < cut.x + cut.w - 1; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * kW + x;
                differ +=
                    drawn[i].r != whole[i].r || drawn[i].g != whole[i].g || drawn[i].b != whole[i].b
                        ? 1
                        : 0;
            }
        EXPECT_EQ(differ, 0) << "cut at " << cut.x << "," << cut.y;
    }
}

TEST(BlendedFill, BlendsEachPixelAsSdlsOwnFillDoes) {
    const Uint32 formats[] = {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888};
    const SDL_Color colours[] = {
        {200, 120, 40, 1}, {10, 250, 90, 77}, {255, 255, 255, 128}, {90, 30, 200, 254}};
    const SDL_Rect rects[] = {{-5, 2, 30, 6}, {10, 10, 40, 25}, {0, 30, 64, 3}};
    const SDL_Rect clip{3, 1, 50, 34};
    for (Uint32 format : formats)
        for (const SDL_Color& c : colours) {
            SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 64, 40, 32, format);
            SDL_Surface* sdls = SDL_CreateRGBSurfaceWithFormat(0, 64, 40, 32, format);
            ASSERT_TRUE(ours && sdls) << SDL_GetError();
            ASSERT_TRUE(SdlBlendedFill::Fits(*ours));
            // Every value of every channel lies below some pixel.
            for (int i = 0; i < 64 * 40; ++i) {
                const auto v = static_cast<Uint32>(i * 2654435761u);
                static_cast<Uint32*>(ours->pixels)[i] = v;
                static_cast<Uint32*>(sdls->pixels)[i] = v;
            }
            SdlBlendedFill(c).Fill(*ours, rects, 3, clip);
            SDL_SetClipRect(sdls, &clip);
            SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(sdls);
            ASSERT_NE(sdl, nullptr) << SDL_GetError();
            SDL_RenderSetClipRect(sdl, &clip);
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
            SDL_RenderFillRects(sdl, rects, 3);
            SDL_DestroyRenderer(sdl);
            int differ = 0;
            for (int i = 0; i < 64 * 40; ++i)
                differ +=
                    static_cast<Uint32*>(ours->pixels)[i] != static_cast<Uint32*>(sdls->pixels)[i]
                        ? 1
                        : 0;
            EXPECT_EQ(differ, 0) << SDL_GetPixelFormatName(format) << ", alpha " << int{c.a};
            SDL_FreeSurface(ours);
            SDL_FreeSurface(sdls);
        }
}

TEST(OpaqueInside, IsTheRectangleWithinTheSeeThroughPixels) {
    struct Case {
        const char* what;
        Uint32 format;
        std::vector<SDL_Rect> clear;  // half see-through; every other pixel is opaque
        SDL_Rect solid;
    };
    const std::vector<Case> cases = {
        {"every pixel opaque", SDL_PIXELFORMAT_RGBA32, {}, {0, 0, 12, 9}},
        {"a format without alpha", SDL_PIXELFORMAT_RGB888, {{0, 0, 12, 1}}, {0, 0, 12, 9}},
        {"a soft last column", SDL_PIXELFORMAT_RGBA32, {{11, 0, 1, 9}}, {0, 0, 11, 9}},
        {"a soft edge all round",
         SDL_PIXELFORMAT_ARGB8888,
         {{0, 0, 12, 1}, {0, 8, 12, 1}, {0, 0, 1, 9}, {11, 0, 1, 9}},
         {1, 1, 10, 7}},
        {"round corners",
         SDL_PIXELFORMAT_RGBA32,
         {{0, 0, 2, 2}, {10, 0, 2, 2}, {0, 7, 2, 2}, {10, 7, 2, 2}},
         {2, 0, 8, 9}},
        {"a hole inside", SDL_PIXELFORMAT_RGBA32, {{5, 4, 1, 1}}, {0, 0, 0, 0}},
        {"nothing opaque", SDL_PIXELFORMAT_RGBA32, {{0, 0, 12, 9}}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 9, 32, c.format);
        ASSERT_NE(s, nullptr) << SDL_GetError();
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 120, 80, 40, 255));
        for (const SDL_Rect& r : c.clear)
            SDL_FillRect(s, &r, SDL_MapRGBA(s->format, 120, 80, 40, 128));
        const SDL_Rect got = OpaqueInside(*s);
        EXPECT_TRUE(got.x == c.solid.x && got.y == c.solid.y && got.w == c.solid.w &&
                    got.h == c.solid.h)
            << c.what << ": " << got.x << "," << got.y << " " << got.w << "x" << got.h;
        SDL_FreeSurface(s);
    }
}

}  // namespace
