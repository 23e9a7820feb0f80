// A picture drawn through the real SDL software renderer has the same pixels wherever a clip
// cuts it: the window redraws only the rectangles that changed, each under a clip of its own,
// and a part redrawn that way must match the rest of the picture drawn whole.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteMask.h"
#include "engine/SpriteRenderer.h"
#include "platform/SdlPlatform.h"
#include "tests/support/HeadlessRenderer.h"
#include "tests/support/WorldFixture.h"

namespace {

// Fine stripes over a gradient with soft edges: any change in how it is resampled shows.
std::shared_ptr<Sprite> Striped(Vec2 size) {
    std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='317' height='233'>"
        "<defs><linearGradient id='g' x1='0%' y1='0%' x2='100%' y2='100%'>"
        "<stop offset='0%' stop-color='#f3e2c7'/><stop offset='100%' stop-color='#4a3426'/>"
        "</linearGradient></defs><rect width='317' height='233' rx='20' fill='url(#g)'/>";
    for (int i = 0; i < 40; ++i)
        svg += "<rect x='" + std::to_string(i * 8 + 1) + "' y='" + std::to_string(i * 5) +
               "' width='3' height='" + std::to_string(233 - i * 5) + "' fill='#e3f1ea'/>";
    svg += "<circle cx='160' cy='116' r='70' fill='#d0506a' opacity='0.6'/></svg>";
    return Sprite::FromSvg(svg, size);
}

class ClippedCopyTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        std::string error;
        renderer = HeadlessRenderer(1280, 720, &error);
        ASSERT_TRUE(renderer) << error;
    }
    void TearDown() override {
        renderer.reset();
        Camera::SetScreenSize(1920, 1080);
        Camera::SetViewport({0, 0, 1, 1});
        WorldTest::TearDown();
    }
    std::vector<Color32> Capture() {
        std::vector<Color32> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer->ReadPixels(pixels, w, h));
        return pixels;
    }

    std::unique_ptr<Renderer> renderer;
};

TEST_F(ClippedCopyTest, APictureCutByAClipKeepsThePixelsItHasWhole) {
    struct Case {
        const char* what;
        Vec2 at;    // the mask's centre, world units
        Vec2 size;  // the mask's size
    };
    // The picture spans x -3.87..3.53 and y -2.21..3.29 at 72 pixels a unit: drawn smaller than
    // its texture, from a fractional position.
    const Case cases[] = {
        {"a band across its top edge", {0.3f, 3.1f}, {5.f, 0.9f}},
        {"a small box inside it", {-1.13f, 0.41f}, {1.37f, 0.83f}},
        {"a box over its right edge", {3.3f, -0.7f}, {2.f, 2.f}},
        {"a thin strip down its middle", {0.01f, 0.5f}, {0.2f, 5.f}},
    };
    GameObject* holder = GameObject::Create("holder");
    auto* mask = holder->AddComponent<SpriteMask>(Vec2{1, 1});
    GameObject* picture = GameObject::Create("picture", holder);
    auto* look = picture->AddComponent<SpriteRenderer>(Striped({7.4f, 5.5f}));
    // Twice: the second time on a renderer made anew (as a resized window makes one), which
    // has none of the first one's textures.
    for (int round = 0; round < 2; ++round) {
        if (round == 1) renderer->Resize(1280, 720);
        for (const Case& k : cases) {
            holder->SetLocalPosition({k.at.x, k.at.y, 0});
            picture->SetLocalPosition({-0.17f - k.at.x, 0.54f - k.at.y, 0});
            mask->size = k.size;
            look->maskInteraction = SpriteMaskInteraction::None;
            const std::vector<Color32> whole = Capture();
            look->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
            const std::vector<Color32> cut = Capture();

            // Inside the clip, a pixel in from its edges (which round to whole pixels on their
            // own).
            const Vec2 a = Camera::WorldToScreen({k.at.x - k.size.x / 2, k.at.y + k.size.y / 2, 0});
            const Vec2 b = Camera::WorldToScreen({k.at.x + k.size.x / 2, k.at.y - k.size.y / 2, 0});
            int differ = 0, inside = 0;
            for (int y = static_cast<int>(a.y) + 1; y < static_cast<int>(b.y) - 1; ++y)
                for (int x = static_cast<int>(a.x) + 1; x < static_cast<int>(b.x) - 1; ++x) {
                    const std::size_t i = static_cast<std::size_t>(y) * 1280 + x;
                    ++inside;
                    const Color32 p = whole[i], q = cut[i];
                    differ += p.r != q.r || p.g != q.g || p.b != q.b ? 1 : 0;
                }
            ASSERT_GT(inside, 100) << k.what;
            EXPECT_EQ(differ, 0) << k.what << ", round " << round << ": " << differ << " of "
                                 << inside << " pixels differ from the picture drawn whole";
        }
    }
}

}  // namespace
