// The kit's labels come in the sizes of the type scale: a size asked for takes its role's size,
// a long text wraps within its box before it shrinks, and it never shrinks below the caption
// size; lettering above the scale keeps the size it asked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/TextRasterizer.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TypeScale.h"
#include "scenes/GameSceneKit.h"
#include "tests/support/HeadlessRenderer.h"
#include "tests/support/WorldFixture.h"

namespace {

class SceneKitLabelsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        std::string error;
        renderer = HeadlessRenderer(1920, 1080, &error);
        ASSERT_TRUE(renderer && TextRasterizer::Instance()) << error;
        // Canvas units to world units, as the scene's canvas scales them.
        canvas = GameObject::Create("canvas");
        canvas->SetLocalScale({10.f / 1080.f, 10.f / 1080.f, 1});
    }
    void TearDown() override {
        renderer.reset();
        WorldTest::TearDown();
    }
    TextLabel* Make(const std::string& text, float fontSize, Vec2 box) {
        return GameSceneKit::Label(GameObject::Create("label", canvas), text, fontSize, box);
    }

    std::unique_ptr<Renderer> renderer;
    GameObject* canvas = nullptr;
};

TEST_F(SceneKitLabelsTest, SizesAskedForComeInTheRolesOfTheScale) {
    struct Case {
        float asked, laidOut;
    };
    const Case cases[] = {
        {60.f, TypeScale::kTitle},
        {40.f, TypeScale::kHeading},
        {31.f, TypeScale::kBody},
        {28.f, TypeScale::kBody},
        {20.f, TypeScale::kCaption},
        {26.f, TypeScale::kCaption},
        {130.f, 130.f},  // lettering
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Make("S", c.asked, {400, 200})->FittedFontSize(), c.laidOut) << c.asked;
}

TEST_F(SceneKitLabelsTest, ALongTextWrapsAtItsSizeAndShrinksNoLowerThanTheCaption) {
    // Room for three lines: it wraps and keeps its size.
    TextLabel* wraps = Make("Lv.1 Espresso only · Next: milk steamer", 32.f, {300, 150});
    EXPECT_FLOAT_EQ(wraps->FittedFontSize(), TypeScale::kBody);
    EXPECT_GT(wraps->LineCount(), 1);
    // Room for one short line: it shrinks, down to the caption and no lower, and may overflow.
    TextLabel* floor = Make("Lv.1 Espresso only · Next: milk steamer", 32.f, {120, 30});
    EXPECT_FLOAT_EQ(floor->FittedFontSize(), TypeScale::kCaption);
}

}  // namespace
