// The world camera: the 16:9 letterbox for any screen, and the mapping between window pixels and
// world units.
#include <gtest/gtest.h>

#include "engine/Camera.h"

namespace {

class CameraTest : public ::testing::Test {
protected:
    void TearDown() override {
        Camera::SetScreenSize(1920, 1080);
        Camera::SetViewport({0, 0, 1, 1});
    }
};

struct LetterboxCase {
    const char* name;
    int w, h;
    Rect expected;
};

TEST_F(CameraTest, LetterboxKeepsSixteenByNine) {
    const LetterboxCase cases[] = {
        {"4:3 bars above and below", 1024, 768, {0, 0.125f, 1, 0.75f}},
        {"2:1 bars left and right", 2000, 1000, {1.f / 18.f, 0, 8.f / 9.f, 1}},
        {"16:9 unchanged", 1920, 1080, {0, 0, 1, 1}},
        {"16:9 at another size", 1280, 720, {0, 0, 1, 1}},
        {"portrait phone", 1080, 1920, {0, (1 - 0.31640625f) / 2, 1, 0.31640625f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect r = Camera::Letterbox(c.w, c.h);
        EXPECT_NEAR(r.x, c.expected.x, 1e-5);
        EXPECT_NEAR(r.y, c.expected.y, 1e-5);
        EXPECT_NEAR(r.w, c.expected.w, 1e-5);
        EXPECT_NEAR(r.h, c.expected.h, 1e-5);
        // Whatever the screen, the picture inside the bars is 16:9.
        EXPECT_NEAR((r.w * c.w) / (r.h * c.h), 16.0 / 9.0, 1e-4);
    }
}

TEST_F(CameraTest, ViewShowsTenUnitsHighAtEveryAspect) {
    for (auto [w, h] : {std::pair{1920, 1080}, {1024, 768}, {2400, 1080}}) {
        Camera::SetScreenSize(w, h);
        Camera::SetViewport(Camera::Letterbox(w, h));
        EXPECT_NEAR(Camera::WorldWidth(), 160.0 / 9.0, 1e-3) << w << "x" << h;
        // The top edge of the viewport is y = 5, whatever the bars.
        const Rect px = Camera::ViewportPixels();
        EXPECT_NEAR(Camera::ScreenToWorld({px.x + px.w / 2, px.y}).y, 5.f, 1e-3) << w << "x" << h;
        EXPECT_NEAR(Camera::ScreenToWorld({px.x, px.y + px.h / 2}).x, -80.f / 9.f, 1e-3)
            << w << "x" << h;
    }
}

TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
    Camera::SetScreenSize(1024, 768);
    Camera::SetViewport(Camera::Letterbox(1024, 768));
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{-8.5f, 4.9f, 0}, Vec3{3.25f, -2.5f, 0}, Vec3{8.8f, -5, 0}}) {
        const Vec2 s = Camera::WorldToScreen(p);
        const Vec3 back = Camera::ScreenToWorld(s, 4.f);
        EXPECT_NEAR(back.x, p.x, 1e-4);
        EXPECT_NEAR(back.y, p.y, 1e-4);
        EXPECT_FLOAT_EQ(back.z, Camera::kZ + 4.f);
    }
    // The origin sits in the middle of the window, y grows upward in the world and down on screen.
    EXPECT_EQ(Camera::WorldToScreen({0, 0, 0}), (Vec2{512, 384}));
    EXPECT_LT(Camera::WorldToScreen({0, 1, 0}).y, 384.f);
}

}  // namespace
