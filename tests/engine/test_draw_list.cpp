// What a kept frame redraws: the screen rectangles where two frames' drawing calls differ, and
// nothing where they are the same.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"

namespace {

// 1920 x 1080 pixels show 17.78 x 10 world units: 108 pixels to the unit, the origin centred.
class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        Camera::SetScreenSize(1920, 1080);
        Camera::SetViewport({0, 0, 1, 1});
    }

    static std::shared_ptr<Sprite> Picture() {
        return Sprite::FromSvg(R"(<svg width="10" height="10"/>)", {1, 1});
    }
    // A one-unit sprite centred at (x, y).
    static DrawCommand At(const Sprite& sprite, float x, float y) {
        SpriteDraw d;
        d.sprite = &sprite;
        d.transform.tx = x;
        d.transform.ty = y;
        return DrawCommand::ForSprite(d);
    }
    // Whether any dirty rectangle covers the pixel at world (x, y).
    static bool Covers(const DirtyRegion& dirty, float x, float y) {
        const Vec2 p = Camera::WorldToScreen({x, y, 0});
        for (const Rect& r : dirty.Rects())
            if (r.Contains(p)) return true;
        return false;
    }
};

TEST_F(DrawListTest, TheSameFrameRedrawsNothing) {
    const auto a = Picture(), b = Picture();
    const std::vector<DrawCommand> frame{At(*a, -3, 0), At(*b, 3, 0)};
    DirtyRegion dirty;
    AddDifferences(frame, frame, dirty);
    EXPECT_TRUE(dirty.Empty());
}

struct ChangeCase {
    const char* what;
    // Changes the second frame, built as a copy of the first.
    std::function<void(std::vector<DrawCommand>&, const Sprite& spare)> change;
    Vec2 mustCover[2];  // world points that have to be drawn again
};

TEST_F(DrawListTest, EachKindOfChangeRedrawsWhereItDrawsAndNothingFar) {
    const auto a = Picture(), b = Picture(), c = Picture(), spare = Picture();
    auto base = [&] {
        return std::vector<DrawCommand>{At(*a, -6, 3), At(*b, 0, 0), At(*c, 6, -3)};
    };
    const ChangeCase cases[] = {
        {"moved: old and new place",
         [&](auto& f, const Sprite&) { f[1] = At(*b, 1.5f, 0); },
         {{0, 0}, {1.5f, 0}}},
        {"appeared", [&](auto& f, const Sprite& s) { f.push_back(At(s, 0, 3)); }, {{0, 3}, {0, 3}}},
        {"gone", [&](auto& f, const Sprite&) { f.erase(f.begin() + 1); }, {{0, 0}, {0, 0}}},
        {"drawn a second time over itself",
         [&](auto& f, const Sprite&) { f.insert(f.begin() + 1, f[1]); },
         {{0, 0}, {0, 0}}},
        {"another picture in the same place",
         [&](auto& f, const Sprite& s) { f[1] = At(s, 0, 0); },
         {{0, 0}, {0, 0}}},
        {"tinted",
         [&](auto& f, const Sprite&) {
             SpriteDraw d = f[1].sprite;
             d.tint = {1, 0, 0, 1};
             f[1] = DrawCommand::ForSprite(d);
         },
         {{0, 0}, {0, 0}}},
        {"a gauge's fill went down",
         [&](auto& f, const Sprite&) {
             SpriteDraw d = f[1].sprite;
             d.fill = FillMethod::Horizontal;
             d.fillAmount = 0.75f;
             f[1] = DrawCommand::ForSprite(d);
         },
         {{0.4f, 0}, {0.4f, 0}}},
        {"a rounded plate changed colour",
         [&](auto& f, const Sprite&) {
             Affine t;
             t.ty = -1;
             f.push_back(
                 DrawCommand::ForRoundedRect(t, {-1, -0.5f, 2, 1}, 0.2f, {1, 1, 1, 1}, nullptr));
         },
         {{-0.9f, -1}, {0.9f, -1}}},
    };
    for (const ChangeCase& k : cases) {
        const std::vector<DrawCommand> before = base();
        std::vector<DrawCommand> after = before;
        k.change(after, *spare);
        DirtyRegion dirty;
        AddDifferences(before, after, dirty);
        EXPECT_TRUE(Covers(dirty, k.mustCover[0].x, k.mustCover[0].y)) << k.what;
        EXPECT_TRUE(Covers(dirty, k.mustCover[1].x, k.mustCover[1].y)) << k.what;
        // The untouched sprites in the corners are left as they are.
        EXPECT_FALSE(Covers(dirty, -6, 3)) << k.what;
        EXPECT_FALSE(Covers(dirty, 6, -3)) << k.what;
    }
}

TEST_F(DrawListTest, PairsThatSwapTheirPlaceInTheOrderAreDrawnAgain) {
    // Two pictures of two calls each, overlapping, trade places in the drawing order without
    // moving: every call keeps its content, yet what shows on top changes.
    const auto q1 = Picture(), q2 = Picture(), p1 = Picture(), p2 = Picture();
    const std::vector<DrawCommand> before{At(*q1, 0, 0), At(*q2, 0.2f, 0), At(*p1, 0.4f, 0),
                                          At(*p2, 0.6f, 0)};
    const std::vector<DrawCommand> after{before[2], before[3], before[0], before[1]};
    DirtyRegion dirty;
    AddDifferences(before, after, dirty);
    EXPECT_TRUE(Covers(dirty, 0.3f, 0));
    EXPECT_TRUE(Covers(dirty, 0.5f, 0));
}

TEST_F(DrawListTest, ANewPictureIsNeverTakenForTheOneItReplaced) {
    // A label that redraws its text frees the old picture and makes a new one, which may sit at
    // the same address.
    auto first = Picture();
    const DrawCommand shown = At(*first, 0, 0);
    first.reset();
    const auto second = Picture();
    DirtyRegion dirty;
    AddDifferences({shown}, {At(*second, 0, 0)}, dirty);
    EXPECT_TRUE(Covers(dirty, 0, 0));
}

TEST_F(DrawListTest, AClippedCallRedrawsOnlyInsideItsClip) {
    const auto a = Picture();
    const Rect clip{-0.5f, -0.5f, 0.5f, 1};  // the left half of the sprite
    SpriteDraw d;
    d.sprite = a.get();
    d.clip = &clip;
    DirtyRegion dirty;
    AddDifferences({}, {DrawCommand::ForSprite(d)}, dirty);
    EXPECT_TRUE(Covers(dirty, -0.25f, 0));
    EXPECT_FALSE(Covers(dirty, 0.4f, 0));
}

TEST(DirtyRegion, MergesWhatTouchesAndKeepsFewRectangles) {
    DirtyRegion dirty;
    dirty.Add({0, 0, 100, 100});
    dirty.Add({105, 0, 100, 100});  // close enough to draw as one
    ASSERT_EQ(dirty.Rects().size(), 1u);
    EXPECT_EQ(dirty.Rects()[0], (Rect{0, 0, 205, 100}));
    dirty.Add({1000, 1000, 10, 10});  // far: a rectangle of its own
    EXPECT_EQ(dirty.Rects().size(), 2u);
    dirty.Add({0, 0, 0, 10});  // empty: nothing
    EXPECT_EQ(dirty.Rects().size(), 2u);
    for (int i = 0; i < 40; ++i) dirty.Add({i * 40.f, 500, 5, 5});
    EXPECT_LE(dirty.Rects().size(), DirtyRegion::kMaxRects);
    // However they merged, every rectangle added is still covered.
    for (int i = 0; i < 40; ++i) {
        bool covered = false;
        for (const Rect& r : dirty.Rects()) covered = covered || r.Contains({i * 40.f + 2, 502});
        EXPECT_TRUE(covered) << i;
    }
}

}  // namespace
