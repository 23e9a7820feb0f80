// Drawing through the real SDL renderer on an offscreen software surface: sprites from SVG and
// PNG, tint, flips, rotation, fills, masks, drawing order, letterbox bars, labels in the three
// languages, and screenshots. Pixels are read back from the drawn frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Drawable.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteMask.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextMarkup.h"
#include "engine/ui/TextScale.h"
#include "engine/ui/TypeScale.h"
#include "platform/Resources.h"
#include "platform/SdlPlatform.h"
#include "tests/support/HeadlessRenderer.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace {

// The fill goes into the markup as it stands, so it must be a valid SVG colour. The size is in
// world units and independent of the 100 x 100 document.
std::shared_ptr<Sprite> SolidSvg(const char* fill, Vec2 size) {
    const std::string svg =
        std::string("<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>") +
        "<rect width='100' height='100' fill='" + fill + "'/></svg>";
    return Sprite::FromSvg(svg, size);
}

// A 4x4 bitmap: red on the left half, blue on the right.
std::shared_ptr<Sprite> HalvesBitmap(Vec2 size) {
    // Pixels are stored row by row, so pixel (x, y) is at y * 4 + x. The two colours differ only
    // from left to right, which shows a flip or a quarter turn.
    std::vector<Color32> px(16);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            px[y * 4 + x] = x < 2 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255};
    return Sprite::FromPixels(4, 4, px, size);
}

// Gives each test a fresh world and a 1280 x 720 offscreen renderer. The view is 10 world units
// high, so one unit is 72 pixels, and x runs from about -8.9 to 8.9. A test places objects, calls
// Capture and then reads colours with At or AtPixel.
class RenderTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Open(1280, 720);
    }
    void TearDown() override {
        // The renderer goes first, while the world still exists. The camera's screen size and
        // viewport are shared by the whole process, so they are set back for the tests that
        // follow.
        renderer.reset();
        Camera::SetScreenSize(1920, 1080);
        Camera::SetViewport({0, 0, 1, 1});
        WorldTest::TearDown();
    }
    void Open(int w, int h) {
        // The old renderer is destroyed before the next one is made, so the two never exist
        // together.
        renderer.reset();
        std::string error;
        renderer = HeadlessRenderer(w, h, &error);
        ASSERT_TRUE(renderer) << error;
    }

    // Adds a game object with one sprite, at a position relative to its parent if there is one.
    // The returned pointer is for changing the look later; the caller must not delete it.
    SpriteRenderer* Place(std::shared_ptr<Sprite> sprite, Vec3 at, int order = 0,
                          GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create("sprite", parent);
        go->SetLocalPosition(at);
        return go->AddComponent<SpriteRenderer>(std::move(sprite), order);
    }

    // Reads the frame into pixels, width and height. At and AtPixel see only this copy, so a
    // change to the scene shows up in them only after another Capture.
    void Capture() { ASSERT_TRUE(renderer->ReadPixels(pixels, width, height)); }
    // Converts with the camera's current screen size and drops the fraction: world (0, 0) is pixel
    // (640, 360) at 1280 x 720.
    Color32 At(Vec2 world) const {
        const Vec2 s = Camera::WorldToScreen({world.x, world.y, 0});
        return AtPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // The buffer is row by row. at() throws beyond the end of the buffer, but an x past the width
    // lands in the next row, so x must stay below width.
    Color32 AtPixel(int x, int y) const {
        return pixels.at(static_cast<std::size_t>(y) * width + x);
    }

    std::unique_ptr<Renderer> renderer;
    std::vector<Color32> pixels;
    int width = 0, height = 0;
};

// Compares red, green and blue with a tolerance of 12 on each, which leaves room for rounding in
// scaling and blending: (245, 8, 0) still counts as kRed. Alpha is not compared.
MATCHER_P(IsColour, expected, "") {
    auto near = [](int a, int b) { return a - b <= 12 && b - a <= 12; };
    *result_listener << "rgb(" << int(arg.r) << "," << int(arg.g) << "," << int(arg.b) << ")";
    return near(arg.r, expected.r) && near(arg.g, expected.g) && near(arg.b, expected.b);
}

constexpr Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255},
    kWhite{255, 255, 255, 255};

TEST_F(RenderTest, SvgAndTintedPngSpritesDrawTheirColours) {
    Place(SolidSvg("#ff0000", {2, 2}), {-3, 0, 0});
    // A white PNG file, tinted blue when drawn.
    const TempDir dir("daybrew-render");
    const std::string path = dir.path() + "/white.png";
    std::string error;
    // White pixels take on exactly the tint when multiplied by it, so the blue seen later can come
    // only from the sprite's colour.
    ASSERT_TRUE(SdlPlatform::SavePng(path, 8, 8, std::vector<Color32>(64, kWhite), &error))
        << error;
    // Four pixels a unit makes the 8 x 8 picture 2 x 2 units.
    auto png = Sprite::Load(path, 4.f);
    ASSERT_TRUE(png);
    EXPECT_FALSE(png->IsVector());
    EXPECT_EQ(png->size(), (Vec2{2, 2}));
    Place(png, {3, 0, 0})->color = {0, 0, 1, 1};
    Capture();
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    EXPECT_THAT(At({-3, 0}), IsColour(kRed));
    EXPECT_THAT(At({3, 0}), IsColour(kBlue));
    EXPECT_THAT(At({0, 0}), IsColour(kBlack));
    // The sprite's top edge is at y = 1, so this point lies 0.2 units, about 14 pixels, above it.
    EXPECT_THAT(At({-3, 1.2f}), IsColour(kBlack));  // just above the 2-unit sprite
}

TEST_F(RenderTest, SvgSizeComesFromTheDocument) {
    struct Case {
        const char* root;
        Vec2 pixels;
    };
    // Width and height win over the viewBox, as 64 x 32 over 10 x 5 shows. With both missing the
    // viewBox gives the size; with one missing it gives the ratio: a width of 20 in a 40 x 80 box
    // makes the height 40.
    const Case cases[] = {
        {"<svg width='200' height='100'>", {200, 100}},
        {R"(<svg width="64px" height="32px" viewBox="0 0 10 5">)", {64, 32}},
        {"<svg viewBox='0 0 300 150'>", {300, 150}},
        {"<svg viewBox='0,0,40,80' width='20'>", {20, 40}},
    };
    const TempDir dir("daybrew-render");
    for (const auto& c : cases) {
        const std::string path = dir.path() + "/size.svg";
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        // The root strings hold only the opening tag; the rest of the document is added here so
        // that each file is complete.
        std::fputs((std::string(c.root) + "<rect width='10' height='10'/></svg>").c_str(), f);
        std::fclose(f);
        // At 100 pixels a unit the size in world units is the pixel size divided by 100, so 200 x
        // 100 becomes 2 x 1.
        auto sprite = Sprite::Load(path, 100.f);
        ASSERT_TRUE(sprite) << c.root;
        EXPECT_EQ(sprite->PixelSize(), c.pixels) << c.root;
        EXPECT_NEAR(sprite->size().x, c.pixels.x / 100.f, 1e-5) << c.root;
        std::remove(path.c_str());
    }
    // A file that can't be found gives a null sprite, for vector and bitmap files alike.
    EXPECT_FALSE(Sprite::Load(dir.path() + "/missing.svg"));
    EXPECT_FALSE(Sprite::Load(dir.path() + "/missing.png"));
}

TEST_F(RenderTest, LetterboxBarsAreBlackOnAFourByThreeWindow) {
    // Replaces the renderer SetUp made, which had the 16:9 shape and so no bars.
    Open(800, 600);
    Place(SolidSvg("#ffffff", {40, 40}), {0, 0, 0});  // far larger than the view
    Capture();
    // 800 wide at 16:9 is 450 high: bars of 75 pixels above and below.
    EXPECT_THAT(AtPixel(400, 10), IsColour(kBlack));
    // The picture fills rows 75 to 524. The samples stay about three pixels away from each edge,
    // at 72 and 78 above and at 521 and 528 below, so rounding at the border can't decide the
    // result.
    EXPECT_THAT(AtPixel(400, 72), IsColour(kBlack));
    EXPECT_THAT(AtPixel(400, 78), IsColour(kWhite));
    EXPECT_THAT(AtPixel(400, 300), IsColour(kWhite));
    EXPECT_THAT(AtPixel(400, 521), IsColour(kWhite));
    EXPECT_THAT(AtPixel(400, 528), IsColour(kBlack));
    EXPECT_THAT(AtPixel(5, 590), IsColour(kBlack));
    // A resize keeps the rule.
    renderer->Resize(1280, 720);
    Capture();
    // 1280 x 720 is exactly 16:9, so no bar is left and even row 2 shows the sprite.
    EXPECT_THAT(AtPixel(640, 2), IsColour(kWhite));
}

TEST_F(RenderTest, SortingOrderThenHierarchyOrder) {
    auto red = SolidSvg("#ff0000", {2, 2});
    auto blue = SolidSvg("#0000ff", {2, 2});
    // Both sprites cover the same square, so the colour at the centre tells which was drawn last.
    SpriteRenderer* first = Place(red, {0, 0, 0}, 1);
    SpriteRenderer* second = Place(blue, {0, 0, 0}, 0);
    Capture();
    EXPECT_THAT(At({0, 0}), IsColour(kRed));  // higher order wins though made first
    first->sortingOrder = 0;
    Capture();
    EXPECT_THAT(At({0, 0}), IsColour(kBlue));  // same order: later in the hierarchy on top
    second->gameObject()->SetActive(false);
    Capture();
    // With the blue one inactive the red one shows again, so it had been covered, not dropped.
    EXPECT_THAT(At({0, 0}), IsColour(kRed));
}

TEST_F(RenderTest, MaskKeepsASpriteInsideOrOutsideItsBounds) {
    GameObject* holder = GameObject::Create("holder");
    holder->SetLocalPosition({-4, 0, 0});
    // The mask covers x -5 to -3 and y -1 to 1, while the sprite under the same holder covers x -6
    // to -2 and y -2 to 2. That leaves a ring one unit wide where only the mask can make the
    // picture disappear.
    holder->AddComponent<SpriteMask>(Vec2{2, 2});
    SpriteRenderer* inside = Place(SolidSvg("#ff0000", {4, 4}), {0, 0, 0}, 0, holder);
    inside->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;

    GameObject* other = GameObject::Create("other");
    other->SetLocalPosition({4, 0, 0});
    other->AddComponent<SpriteMask>(Vec2{2, 2});
    SpriteRenderer* outside = Place(SolidSvg("#0000ff", {4, 4}), {0, 0, 0}, 0, other);
    outside->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    Capture();
    EXPECT_THAT(At({-4, 0}), IsColour(kRed));
    // Both this point and the next lie in the ring: within the sprite but beyond the mask's right
    // and top edges.
    EXPECT_THAT(At({-2.5f, 0}), IsColour(kBlack));
    EXPECT_THAT(At({-4, 1.5f}), IsColour(kBlack));
    // The second mask covers x 3 to 5 around a sprite from 2 to 6, and here the rule is reversed:
    // the centre is cut away and the ring stays.
    EXPECT_THAT(At({4, 0}), IsColour(kBlack));
    EXPECT_THAT(At({5.5f, 0}), IsColour(kBlue));
    EXPECT_THAT(At({4, -1.5f}), IsColour(kBlue));
    // Without a mask interaction the mask is ignored.
    inside->maskInteraction = SpriteMaskInteraction::None;
    Capture();
    EXPECT_THAT(At({-2.5f, 0}), IsColour(kRed));
}

TEST_F(RenderTest, FlipRotationAndFillCutThePicture) {
    // The pictures stand side by side without touching, so each sample belongs to one of them:
    // this one spans x -7 to -5, the flipped one -4 to -2.
    SpriteRenderer* plain = Place(HalvesBitmap({2, 2}), {-6, 0, 0});
    SpriteRenderer* flipped = Place(HalvesBitmap({2, 2}), {-3, 0, 0});
    flipped->flipX = true;
    // A 4 x 1 bar turned a quarter: it stands upright.
    SpriteRenderer* bar = Place(SolidSvg("#ff0000", {4, 1}), {0, 0, 0});
    bar->gameObject()->SetLocalEulerAngles({0, 0, 90});
    // Turning counter-clockwise carries the picture's left half to the bottom.
    SpriteRenderer* turned = Place(HalvesBitmap({2, 2}), {5, 2.5f, 0});
    turned->gameObject()->SetLocalEulerAngles({0, 0, 90});
    Capture();
    // The turned picture spans y 1.5 to 3.5 around its centre at 2.5, so y = 2 is in its lower
    // half and y = 3 in its upper half.
    EXPECT_THAT(At({5, 2.f}), IsColour(kRed));
    EXPECT_THAT(At({5, 3.f}), IsColour(kBlue));
    EXPECT_THAT(At({-6.5f, 0}), IsColour(kRed));
    EXPECT_THAT(At({-5.5f, 0}), IsColour(kBlue));
    EXPECT_THAT(At({-3.5f, 0}), IsColour(kBlue));
    EXPECT_THAT(At({-2.5f, 0}), IsColour(kRed));
    // Lying flat, the bar would reach only 0.5 up and would cover (1.5, 0). Upright, it reaches 2
    // up and leaves that point black, so the two samples together prove the turn.
    EXPECT_THAT(At({0, 1.5f}), IsColour(kRed));
    EXPECT_THAT(At({1.5f, 0}), IsColour(kBlack));
    // A mirrored scale flips like flipX.
    plain->gameObject()->SetLocalScale({-1, 1, 1});
    Capture();
    EXPECT_THAT(At({-6.5f, 0}), IsColour(kBlue));

    // Fills through the renderer call itself.
    struct FillProbe : Drawable {
        // Shares ownership of the sprite, because the draw call below takes a bare pointer that
        // must stay valid while it runs.
        std::shared_ptr<Sprite> sprite;
        FillMethod method = FillMethod::None;
        float amount = 1;
        bool fromEnd = false;
        // Passes the object's own transform with a fixed 2 x 2 size, so at (4, 0) the full square
        // covers x 3 to 5 and y -1 to 1.
        void Draw(Renderer& r) override {
            SpriteDraw d;
            d.sprite = sprite.get();
            d.transform = go().LocalToWorld();
            d.size = {2, 2};
            d.fill = method;
            d.fillAmount = amount;
            d.fillFromEnd = fromEnd;
            r.DrawSprite(d);
        }
    };
    bar->gameObject()->SetActive(false);
    turned->gameObject()->SetActive(false);
    GameObject* probeObject = GameObject::Create("probe");
    probeObject->SetLocalPosition({4, 0, 0});
    auto* probe = probeObject->AddComponent<FillProbe>();
    probe->sprite = SolidSvg("#ffffff", {2, 2});
    struct Case {
        FillMethod method;
        float amount;
        bool fromEnd;
        Vec2 lit, dark;
    };
    // Each case names one point that must be lit and one that must stay dark. A vertical quarter
    // fills y -1 to -0.5 from the bottom, so -0.8 is lit and the centre is not; from the end it
    // fills 0.5 to 1. A sweep of three quarters leaves only the upper left quadrant dark.
    const Case cases[] = {
        {FillMethod::Horizontal, 0.5f, false, {3.5f, 0}, {4.5f, 0}},
        {FillMethod::Horizontal, 0.5f, true, {4.5f, 0}, {3.5f, 0}},
        {FillMethod::Vertical, 0.25f, false, {4, -0.8f}, {4, 0}},
        {FillMethod::Vertical, 0.25f, true, {4, 0.8f}, {4, 0}},
        // A quarter sweep from the top, clockwise: the upper right quadrant.
        {FillMethod::Radial360, 0.25f, false, {4.5f, 0.5f}, {3.5f, 0.5f}},
        {FillMethod::Radial360, 0.75f, false, {3.5f, -0.5f}, {3.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        probe->method = c.method;
        probe->amount = c.amount;
        probe->fromEnd = c.fromEnd;
        Capture();
        // Packs the case into one number for the failure message: the last two digits are 50 for
        // half from the start and 51 for half from the end.
        SCOPED_TRACE(static_cast<int>(c.method) * 1000 + c.amount * 100 + c.fromEnd);
        EXPECT_THAT(At(c.lit), IsColour(kWhite));
        EXPECT_THAT(At(c.dark), IsColour(kBlack));
    }
    // The method is still the radial one from the last case; an amount of zero must leave even the
    // centre undrawn.
    probe->amount = 0;
    Capture();
    EXPECT_THAT(At({4, 0}), IsColour(kBlack));
}

TEST_F(RenderTest, TheLockedSlotsDrawNothingAcrossTheirInside) {
    // The outline's colour; only the dashed edge and the lock in the middle wear it.
    auto outline = [](Color32 c) {
        // Accepts a band of warm tones around the outline's colour, wide enough for blended edges.
        // The gap of more than 40 between red and blue keeps greys out: (200, 160, 120) passes,
        // (155, 155, 155) does not.
        return c.r > 150 && c.r < 230 && c.g > 120 && c.g < 200 && c.b > 80 && c.b < 160 &&
               c.r - c.b > 40;
    };
    for (const char* art : {"locked_slot", "locked_small"}) {
        SCOPED_TRACE(art);
        const auto path = Resources::FindFile(std::string("sprites/game/") + art + ".svg");
        ASSERT_TRUE(path);
        SpriteRenderer* slot = Place(Sprite::Load(*path, 100.f), {0, 0, 0});
        // Every size is rasterised afresh: the fault came and went with the size.
        for (float scale = 0.5f; scale <= 1.45f; scale += 0.05f) {
            // The scale works on the sprite around the origin, so the picture stays centred while
            // its size on the screen changes.
            slot->go().SetLocalScale({scale, scale, 1});
            renderer->RenderFrame(world);
            Capture();
            const Vec2 half = slot->sprite->size() * (scale / 2);
            // World y points up and screen y points down, so the upper left corner takes -half.x
            // with +half.y, and lo is less than hi on both axes.
            const Vec2 lo = Camera::WorldToScreen({-half.x, half.y, 0});
            const Vec2 hi = Camera::WorldToScreen({half.x, -half.y, 0});
            int stray = 0;
            for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
                for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
                    // Positions as fractions of the drawn picture, from 0 to 1, so that the same
                    // limits fit at each scale.
                    const float u = (x - lo.x) / (hi.x - lo.x), v = (y - lo.y) / (hi.y - lo.y);
                    // Leaves out the dashed edge: 12% of the width at either side and 8% of the
                    // height at top and bottom.
                    const bool inside = u > 0.12f && u < 0.88f && v > 0.08f && v < 0.92f;
                    // The middle, where the lock may wear the outline's colour. A point at u 0.5,
                    // v 0.5 is therefore skipped, while one at u 0.2, v 0.5 is checked.
                    const bool lock = u > 0.28f && u < 0.72f && v > 0.33f && v < 0.69f;
                    if (inside && !lock && outline(AtPixel(x, y))) ++stray;
                }
            EXPECT_EQ(stray, 0) << "at scale " << scale;
        }
        // Both pictures are placed at the origin, so the first must be hidden before the second is
        // examined.
        slot->go().SetActive(false);
    }
}

TEST_F(RenderTest, RoundedRectLeavesItsCornersOpen) {
    struct Box : Drawable {
        void Draw(Renderer& r) override {
            // The rectangle is in the object's own units, from its lower left corner: x -2 to 2, y
            // -1 to 1, with corners of radius 0.8.
            r.FillRoundedRect(go().LocalToWorld(), {-2, -1, 4, 2}, 0.8f, {0, 1, 0, 1});
        }
    };
    GameObject::Create("box")->AddComponent<Box>();
    Capture();
    EXPECT_THAT(At({0, 0}), IsColour((Color32{0, 255, 0, 255})));
    EXPECT_THAT(At({-1.9f, 0}), IsColour((Color32{0, 255, 0, 255})));
    // The upper left corner's circle has its centre at (-1.2, 0.2). This point is 0.75 away from
    // it on both axes, about 1.06 in all, so it is inside the rectangle but outside the rounding.
    EXPECT_THAT(At({-1.95f, 0.95f}), IsColour(kBlack));
    EXPECT_THAT(At({1.95f, -0.95f}), IsColour(kBlack));
}

TEST_F(RenderTest, ScreenshotWritesTheFrameAsPng) {
    Place(SolidSvg("#ff0000", {2, 2}), {0, 0, 0});
    const TempDir dir("daybrew-render");
    const std::string path = dir.path() + "/shot.png";
    std::string error;
    // No Capture comes before this: the screenshot has to produce the frame on its own.
    ASSERT_TRUE(renderer->Screenshot(path, &error)) << error;
    auto shot = Sprite::Load(path);
    ASSERT_TRUE(shot);
    // The file has the size of the renderer's frame, not that of the sprite in it.
    EXPECT_EQ(shot->PixelSize(), (Vec2{1280, 720}));
    // A folder that doesn't exist makes the call return false and put a reason into error.
    EXPECT_FALSE(renderer->Screenshot("/nonexistent-dir/x.png", &error));
    EXPECT_FALSE(error.empty());
}

// Labels under a canvas-like root: 1080 units to the screen's height.
class TextLabelTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        canvas = GameObject::Create("canvas");
        // 1080 canvas units equal the 10 world units of the view's height, which are 720 pixels
        // here. One canvas unit is therefore two thirds of a pixel, and a box 900 wide covers 600
        // pixels.
        const float s = 10.f / 1080.f;
        canvas->SetLocalScale({s, s, 1});
    }
    void TearDown() override {
        // The language is shared by all labels and outlives the test, so it goes back to English
        // even when a test body stops early.
        TextLabel::SetLanguage("English");
        RenderTest::TearDown();
    }
    // Makes a white label centred on the canvas under the shared scale. Size and font size are in
    // canvas units. Labels made in one test lie over each other, so a test that reads pixels from
    // several hides the earlier ones.
    TextLabel* Label(std::string text, Vec2 size, float fontSize = 60) {
        auto* label =
            GameObject::Create("label", canvas)->AddComponent<TextLabel>(std::move(text), fontSize);
        label->size = size;
        label->color = Color::White();
        return label;
    }
    // Pixels inside the label's rectangle matching a predicate.
    template <typename Pred>
    int Count(const TextLabel* label, Pred pred) const {
        // The rectangle's y is its lower edge, so adding the height gives the top, which is the
        // smaller y on the screen. The pixels come from the last Capture.
        const Rect r = label->WorldRect();
        const Vec2 a = Camera::WorldToScreen({r.x, r.y + r.h, 0});
        const Vec2 b = Camera::WorldToScreen({r.x + r.w, r.y, 0});
        int n = 0;
        for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
            for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x)
                if (pred(AtPixel(x, y))) ++n;
        return n;
    }
    GameObject* canvas = nullptr;
};

TEST_F(TextLabelTest, DrawsKoreanJapaneseAndEnglish) {
    struct Case {
        const char* language;
        const char* text;
    };
    const Case cases[] = {
        {"Korean", "아이스 아메리카노"},
        {"Japanese", "抹茶ラテをください"},
        {"English", "Strawberry smoothie"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before the label is made, so that its text is laid out under the rules of its own
        // language.
        TextLabel::SetLanguage(c.language);
        TextLabel* label = Label(c.text, {900, 120});
        Capture();
        // White ink on black: a red value above 128 counts pixels that are at least about half
        // covered and leaves out faint glyph edges.
        const int lit = Count(label, [](Color32 p) { return p.r > 128; });
        EXPECT_GT(lit, 500);
        // Ink is a small share of the box: the glyphs are shapes, not a filled rectangle.
        EXPECT_LT(lit, 900 * 120 / 2);
        // The next label takes the same place, and this one's ink would otherwise be counted with
        // it.
        label->gameObject()->SetActive(false);
    }
}

TEST_F(TextLabelTest, ColourMarkupPaintsItsRun) {
    TextLabel* label = Label("plain <color='#ff0000'>빨강 RED</color>", {900, 120});
    Capture();
    // Red ink can come only from the tagged run, and white ink only from the word before it. The
    // two ranges don't overlap, so no pixel counts for both.
    EXPECT_GT(Count(label, [](Color32 p) { return p.r > 180 && p.g < 60 && p.b < 60; }), 200);
    EXPECT_GT(Count(label, [](Color32 p) { return p.r > 180 && p.g > 180 && p.b > 180; }), 200);
    // The markup is now ordinary text, so the label is drawn in its own white and the red must
    // disappear. The limit of 5 tolerates a few odd pixels.
    label->richText = false;
    Capture();
    EXPECT_LT(Count(label, [](Color32 p) { return p.r > 180 && p.g < 60 && p.b < 60; }), 5);
}

TEST_F(TextLabelTest, AlignmentPlacesTheBlock) {
    TextLabel* label = Label("Hi", {1000, 300});
    // Draws a new frame and averages the positions of the bright pixels. With no ink at all n is 0
    // and the result is not a number, which fails the comparisons below, so an empty label can't
    // pass.
    auto inkCentre = [&] {
        Capture();
        const Rect r = label->WorldRect();
        const Vec2 a = Camera::WorldToScreen({r.x, r.y + r.h, 0});
        const Vec2 b = Camera::WorldToScreen({r.x + r.w, r.y, 0});
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
            for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x)
                if (AtPixel(x, y).r > 128) sx += x, sy += y, ++n;
        // As a fraction of the box: 0,0 upper left.
        return Vec2{static_cast<float>((sx / n - a.x) / (b.x - a.x)),
                    static_cast<float>((sy / n - a.y) / (b.y - a.y))};
    };
    label->alignment = TextAlignment::UpperLeft;
    const Vec2 ul = inkCentre();
    // The word is small compared with the 1000 x 300 box, so its centre of ink lies close to the
    // corner or middle that the alignment names.
    EXPECT_LT(ul.x, 0.2f);
    EXPECT_LT(ul.y, 0.3f);
    label->alignment = TextAlignment::MiddleCenter;
    const Vec2 mc = inkCentre();
    EXPECT_NEAR(mc.x, 0.5f, 0.05f);
    // The vertical tolerance is wider because "Hi" has nothing below the baseline, so its ink
    // isn't centred within the height of its line.
    EXPECT_NEAR(mc.y, 0.5f, 0.1f);
    label->alignment = TextAlignment::LowerRight;
    const Vec2 lr = inkCentre();
    EXPECT_GT(lr.x, 0.8f);
    EXPECT_GT(lr.y, 0.7f);
}

TEST_F(TextLabelTest, WrapsAndShrinksToFit) {
    TextLabel* english = Label("a cup of warm milk with honey please", {300, 400}, 40);
    EXPECT_GT(english->LineCount(), 1);
    // The extra unit allows for rounding the layout to whole pixels.
    EXPECT_LE(english->PreferredSize().x, 300.f + 1);
    // With wrapping off the same text stays on one line and runs past the box; its preferred width
    // tells so.
    english->wrap = false;
    EXPECT_EQ(english->LineCount(), 1);
    EXPECT_GT(english->PreferredSize().x, 300.f);

    // Japanese has no spaces: it still breaks between characters.
    TextLabel* japanese = Label("温かいミルクにはちみつを入れてください", {300, 400}, 40);
    // Eighteen full-width characters at 40 need 720 units, more than twice the box's width.
    EXPECT_GT(japanese->LineCount(), 1);
    EXPECT_LE(japanese->PreferredSize().x, 300.f + 1);

    TextLabel* explicitBreaks = Label("one\ntwo\nthree", {600, 400}, 40);
    // The box is wide enough for each word, so the three lines come from the line feeds alone.
    EXPECT_EQ(explicitBreaks->LineCount(), 3);

    TextLabel* fitted = Label("This sentence is far too long for its small box", {200, 50}, 60);
    // With best fit the font size becomes an upper limit, and the label looks for a smaller size,
    // not below minFontSize, at which the wrapped text fits the box.
    fitted->bestFit = true;
    fitted->minFontSize = 8;
    EXPECT_LT(fitted->FittedFontSize(), 60.f);
    EXPECT_GE(fitted->FittedFontSize(), 8.f);
    const Vec2 p = fitted->PreferredSize();
    // Shrinking must satisfy both directions, width after wrapping and total height, each with one
    // unit of slack.
    EXPECT_LE(p.x, 201.f);
    EXPECT_LE(p.y, 51.f);
    // Text that fits keeps the size it asked for.
    fitted->SetText("Ok");
    // The box also grows, because a line at 60 wouldn't fit its former height of 50, and then the
    // size would still be reduced.
    fitted->size = {200, 100};
    EXPECT_FLOAT_EQ(fitted->FittedFontSize(), 60.f);
}

TEST_F(TextLabelTest, JapaneseLinesBreakOnlyWhereTheyMustOrMay) {
    TextLabel::SetLanguage("Japanese");
    // Room enough: one line, whatever the phrase rules think of its breaks.
    TextLabel* wide = Label("エスプレッソをください！", {900, 400}, 40);
    // Twelve full-width characters take 480 of the 900 units, so nothing forces a break.
    EXPECT_EQ(wide->LineCount(), 1);
    TextLabel* fed = Label("エスプレッソをください！\n", {900, 400}, 40);
    EXPECT_EQ(fed->LineCount(), 2) << "the text and the line after its line feed";
    // Narrow: the lines end between phrases, and the closing mark stays on its line.
    TextLabel* narrow = Label("まだシロップがありません！", {260, 400}, 40);
    EXPECT_GT(narrow->LineCount(), 1);
    // The sentence is 13 characters, 520 units, and each line has room for six.
    EXPECT_LE(narrow->PreferredSize().x, 260.f + 1);
    // Five full-width kana fill the line exactly; the mark may not start the next one, so the
    // last kana goes down with it.
    TextLabel* mark = Label("ありません！", {200, 400}, 40);
    EXPECT_EQ(mark->LineCount(), 2);
    // The preferred width is that of the widest line. Four kana make 160; had five stayed on the
    // first line, it would be 200.
    EXPECT_LE(mark->PreferredSize().x, 4 * 40.f + 1) << "the first line holds four kana";
    TextLabel::SetLanguage("English");
}

TEST_F(TextLabelTest, AWordIsCutOnlyWhenItAloneIsWiderThanTheLine) {
    // Full-width letters are 40 units wide at 40; each box holds a whole number of them and a
    // little slack for the rounding to the window's pixels.
    struct Case {
        const char* language;
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    // The number of full-width characters that fit is the width divided by 40: 450 holds 11, yet
    // the first line ends after nine because the next phrase would be split. Tags take no room and
    // don't appear in the expected lines, and a letter right after a closing tag stays with its
    // word.
    const std::vector<Case> cases = {
        {"Japanese", "アイスカフェラテをください！", 450, {"アイスカフェラテを", "ください！"}},
        {"Japanese",
         "最後の作業台で<color='#5c9c84'>提供する</color>！",
         330,
         {"最後の作業台で", "提供する！"}},
        // The drink's name is wider than the line and is cut; the request after it is not.
        {"Japanese", "アイスカフェラテをください！", 250, {"アイスカフェ", "ラテを", "ください！"}},
        {"Korean", "손님이 <color='#5c9c84'>주문 받기</color>를", 240, {"손님이", "주문 받기를"}},
        {"Korean", "상점에서 구매해 보세요!", 240, {"상점에서", "구매해", "보세요!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " in " + std::to_string(static_cast<int>(c.width)));
        // The language selects the line-breaking rules, so it has to be set before the lines are
        // asked for.
        TextLabel::SetLanguage(c.language);
        EXPECT_EQ(Label(c.text, {c.width, 600}, 40)->Lines(), c.lines);
    }
}

TEST_F(TextLabelTest, TheTextSizeScalesEveryLabelAndNotItsFloor) {
    TextLabel* line = Label("a cup of warm milk", {900, 400}, 40);
    TextLabel* tight = Label("a cup of warm milk with honey, please", {300, 80}, 40);
    tight->bestFit = true;
    tight->minFontSize = 24;
    // The size that fits at the normal text scale. The two checks below make sure it was really
    // reduced and is not under the floor, or the comparisons later would prove little.
    const float before = tight->FittedFontSize();
    ASSERT_LT(before, 40.f);
    ASSERT_GE(before, 24.f);

    // Nothing is set on the labels: the change of text size alone lays them out again.
    TextScale::Set(1.5f);
    // A label with free room simply grows: 40 times 1.5 is 60.
    EXPECT_NEAR(line->FittedFontSize(), 60.f, 0.5f);
    EXPECT_GT(line->PreferredSize().x, 900.f / 2);
    // Where the box has no more room, the label gives the size back to what fits there.
    EXPECT_FLOAT_EQ(tight->FittedFontSize(), before);
    EXPECT_LE(tight->PreferredSize().y, 80.f + 1);
    // The scale is shared by the whole process, so it is put back here, and the labels must return
    // to their former sizes.
    TextScale::Set(1.f);
    EXPECT_NEAR(line->FittedFontSize(), 40.f, 0.5f);
    EXPECT_FLOAT_EQ(tight->FittedFontSize(), before);
}

TEST_F(TextLabelTest, TypedTextKeepsTheSizeAndTheLinesOfTheWholeText) {
    const std::string full = "Iced Almond Hazelnut Latte, please!\nWhipped Cream too, please!";
    TextLabel* whole = Label(full, {420, 140}, 40);
    whole->bestFit = true;
    whole->minFontSize = 20;
    // The complete text, laid out at once, is the reference for the typed label, which has the
    // same box, size and floor.
    const float size = whole->FittedFontSize();
    const std::vector<std::string> lines = whole->Lines();
    ASSERT_LT(size, 40.f);
    // The line feed alone gives two lines, so more than two means that wrapping took place as
    // well.
    ASSERT_GT(lines.size(), 2u);

    TextLabel* typed = Label("", {420, 140}, 40);
    typed->bestFit = true;
    typed->minFontSize = 20;
    // Types over one second; the loop must outlast that, since the complete lines are compared
    // after it.
    Tweens::TypeText(typed, full, 1.f);
    for (int frame = 0; frame < 70; ++frame) {
        StepFrames(1);
        SCOPED_TRACE(typed->text());
        // A word being typed at a line's end stands where it will stand, at the size it will have.
        EXPECT_FLOAT_EQ(typed->FittedFontSize(), size);
        const std::vector<std::string> shown = typed->Lines();
        // The number of lines is final from the first frame on, with lines not reached yet still
        // present. This is an ASSERT because the loop below uses the same index for both lists.
        ASSERT_EQ(shown.size(), lines.size());
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(lines[i].compare(0, shown[i].size(), shown[i]), 0) << "line " << i;
    }
    // Once the typing is over the lines are equal in full, not just in their beginnings.
    EXPECT_EQ(typed->Lines(), lines);
}

TEST(TypeScale, ASizeAskedForTakesTheNearestRole) {
    // The pairs lie on both sides of each change of role: 56 and 46, 38 and 34, 28 and 26. Sizes
    // between those are left open here.
    const std::pair<float, TextRole> cases[] = {
        {60.f, TextRole::Title},   {56.f, TextRole::Title},   {46.f, TextRole::Heading},
        {38.f, TextRole::Heading}, {34.f, TextRole::Body},    {28.f, TextRole::Body},
        {26.f, TextRole::Caption}, {20.f, TextRole::Caption},
    };
    for (const auto& [size, role] : cases) EXPECT_EQ(TypeScale::RoleOf(size), role) << size;
    // 90 counts as lettering, while 60, the largest size in the table above, is still an ordinary
    // title.
    EXPECT_TRUE(TypeScale::Lettering(90.f));
    EXPECT_FALSE(TypeScale::Lettering(60.f));
}

TEST_F(TextLabelTest, TypingRevealsOneCharacterAtATimeAndEndsWithTheFullText) {
    TextLabel* label = Label("", {900, 120});
    const std::string full = "<color='#ff0000'>딸기</color> 라떼";
    Tweens::TypeText(label, full, 1.f);
    StepFrames(1);  // the tween starts on its first update: nothing shown yet
    // Counts characters without the tags, so a text that holds nothing but markup counts as 0.
    EXPECT_EQ(TextMarkup::VisibleCount(label->text()), 0);
    int last = 0;
    for (int i = 0; i < 50; ++i) {
        StepFrames(1);
        const int n = TextMarkup::VisibleCount(label->text());
        EXPECT_GE(n, last);
        // Five characters are spread over a second of frames, so a single frame may add one at
        // most; a bigger step would mean that a character was skipped.
        EXPECT_LE(n - last, 1);
        // The partial text must be exactly what Reveal gives for that count, tags included, so a
        // colour run cut in the middle is still handled as markup.
        EXPECT_EQ(label->text(), TextMarkup::Reveal(full, n));
        last = n;
    }
    EXPECT_GT(last, 0);
    // Another full second takes the tween past its end, wherever the loop left it.
    StepSeconds(1.f);
    EXPECT_EQ(label->text(), full);
}

}  // namespace
