// How the serving cup, the shot cups and the steam pitcher show what they hold: the layer rules
// as tables, and the pictures drawn through the real SDL renderer on an offscreen surface, read
// back pixel by pixel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "platform/SdlPlatform.h"
#include "scenes/CupArt.h"
#include "scenes/CupContents.h"
#include "scenes/CupLayout.h"
#include "scenes/DrinkArt.h"
#include "scenes/ShotContents.h"
#include "tests/support/HeadlessRenderer.h"
#include "tests/support/WorldFixture.h"

namespace {

using I = Ingredients;
using Units = std::vector<Ingredients>;

std::vector<CupLayer> OfKind(const CupLayout& layout, LayerKind kind) {
    std::vector<CupLayer> out;
    for (const CupLayer& layer : layout.layers)
        if (layer.kind == kind) out.push_back(layer);
    return out;
}

TEST(CupLayout, EachUnitShowsAsItsKindInItsColour) {
    struct Case {
        I unit;
        LayerKind kind;
        const char* color;
        std::size_t layers = 1;
    };
    const Case cases[] = {
        {I::COFFEE, LayerKind::Liquid, "#5e3823"},
        {I::WATER, LayerKind::Liquid, "#cfe8f2"},
        {I::MILK, LayerKind::Liquid, "#fbf7ee"},
        {I::MILK_STEAMED, LayerKind::Liquid, "#f6eddc", 2},  // and its foam
        {I::SODA, LayerKind::Soda, "#def3fb"},
        {I::SYRUP_CARAMEL, LayerKind::Liquid, "#d69654"},
        {I::SYRUP_BLUE, LayerKind::Liquid, "#68b4e6"},
        {I::POWDER_GREANTEA, LayerKind::Powder, "#95c062"},
        {I::POWDER_YOGURT, LayerKind::Powder, "#f6f1e6"},
        // Ground units in the blender's own colours: the fridge's strawberry, pale ice.
        {I::FRUIT_STRAWBERRY_GROUND, LayerKind::Blend, "#ad2132"},
        {I::ICE_GROUND, LayerKind::Blend, "#ddffff"},
        {I::ICE, LayerKind::Ice, "#e4f5fb"},
        {I::FRUIT_KIWI, LayerKind::Fruit, "#93c75a"},
        {I::FRUIT_BANANA, LayerKind::Fruit, "#f4e08c"},
        {I::TOPPING_WHIPPING, LayerKind::Cream, "#fffdf8"},
        {I::TOPPING_AMOND, LayerKind::Sprinkle, "#d9b07a"},
        {I::TOPPING_RAINBOW, LayerKind::Sprinkle, "#e8a0a0"},
        {I::TOPPING_PEARL, LayerKind::Pearl, "#3b2a22"},
        {I::TOPPING_JELLY, LayerKind::Jelly, "#f4b6c8"},
    };
    for (const Case& c : cases) {
        const CupLayout layout = CupLayout::Of({c.unit}, 5);
        ASSERT_EQ(layout.layers.size(), c.layers) << ToInt(c.unit);
        EXPECT_EQ(layout.layers[0].kind, c.kind) << ToInt(c.unit);
        EXPECT_EQ(layout.layers[0].color, c.color) << ToInt(c.unit);
        EXPECT_EQ(layout.layers[0].unit, c.unit);
    }
}

TEST(CupLayout, TheContentsRiseWithTheUnits) {
    struct Case {
        Units units;
        int capacity;
        float level, surface;
    };
    const Case cases[] = {
        {{}, 5, 0, 0},
        {{I::COFFEE}, 5, 0.2f, 0.2f},
        {{I::COFFEE, I::WATER, I::WATER}, 5, 0.6f, 0.6f},
        {{I::COFFEE, I::WATER, I::WATER, I::WATER, I::WATER}, 5, 1, 1},
        {{I::COFFEE, I::WATER}, 10, 0.2f, 0.2f},
        // Ice and fruit take their room in the column the liquid fills.
        {{I::FRUIT_PEACH, I::WATER}, 5, 0.4f, 0.4f},
        // A cup holding more than it should is laid out to its count, never over the rim.
        {{I::WATER, I::WATER, I::WATER, I::WATER, I::WATER, I::WATER, I::WATER}, 5, 1, 1},
        // Cream sits on the drink: over the surface.
        {{I::COFFEE, I::TOPPING_WHIPPING}, 5, 0.4f, 0.2f},
    };
    for (const Case& c : cases) {
        const CupLayout layout = CupLayout::Of(c.units, c.capacity);
        EXPECT_FLOAT_EQ(layout.level, c.level) << testing::PrintToString(c.units);
        EXPECT_FLOAT_EQ(layout.surface, c.surface) << testing::PrintToString(c.units);
        // The liquid bands stack without gaps from the floor to the surface.
        float y = 0;
        for (const CupLayer& layer : layout.layers)
            if (CupLayout::IsLiquid(layer.kind)) {
                EXPECT_FLOAT_EQ(layer.bottom, y);
                y = layer.top;
            }
        if (y > 0) {
            EXPECT_FLOAT_EQ(y, layout.surface);
        }
    }
}

TEST(CupLayout, NeighboursOfOneLookMergeAndOthersStack) {
    const CupLayout layout = CupLayout::Of({I::COFFEE, I::COFFEE, I::MILK, I::COFFEE}, 4);
    ASSERT_EQ(layout.layers.size(), 3u);
    EXPECT_EQ(layout.layers[0].count, 2);
    EXPECT_FLOAT_EQ(layout.layers[0].top, 0.5f);
    EXPECT_EQ(layout.layers[1].unit, I::MILK);
    EXPECT_EQ(layout.layers[2].unit, I::COFFEE);
}

TEST(CupLayout, SteamedMilkCarriesFoamOnTheSurfaceAndPlainMilkNone) {
    struct Case {
        Units units;
        float foam;  // thickness, 0 for none
    };
    const Case cases[] = {
        {{I::COFFEE, I::MILK, I::MILK}, 0},
        {{I::COFFEE, I::MILK_STEAMED}, 0.1f},
        {{I::COFFEE, I::MILK_STEAMED, I::MILK_STEAMED}, 0.2f},
        {{I::MILK_STEAMED, I::MILK_STEAMED, I::MILK_STEAMED}, 0.2f},  // one unit's share at most
        {{I::WATER}, 0},
    };
    for (const Case& c : cases) {
        const CupLayout layout = CupLayout::Of(c.units, 5);
        const std::vector<CupLayer> foam = OfKind(layout, LayerKind::Foam);
        if (c.foam == 0) {
            EXPECT_TRUE(foam.empty()) << testing::PrintToString(c.units);
            continue;
        }
        ASSERT_EQ(foam.size(), 1u) << testing::PrintToString(c.units);
        EXPECT_FLOAT_EQ(foam[0].top, layout.surface) << "foam rides on the surface";
        EXPECT_NEAR(foam[0].top - foam[0].bottom, c.foam, 1e-6f);
    }
}

TEST(CupLayout, IceFloatsInTheDrinkWholeFruitSinksAndDryPiecesLieOnTheFloor) {
    struct Case {
        Units units;
        LayerKind kind;
        float bottom;      // of the piece's layer, -1 for "above the floor"
        bool overSurface;  // its top stands over the liquid's surface
    };
    const Case cases[] = {
        {{I::ICE, I::SODA, I::SODA}, LayerKind::Ice, -1, true},
        {{I::FRUIT_STRAWBERRY, I::SODA, I::SODA}, LayerKind::Fruit, 0, false},
        {{I::ICE}, LayerKind::Ice, 0, false},
        {{I::FRUIT_MANGO, I::ICE}, LayerKind::Ice, 0.2f, false},  // on the fruit
        {{I::TOPPING_PEARL, I::MILK}, LayerKind::Pearl, 0, false},
    };
    for (const Case& c : cases) {
        const CupLayout layout = CupLayout::Of(c.units, 5);
        const std::vector<CupLayer> pieces = OfKind(layout, c.kind);
        ASSERT_EQ(pieces.size(), 1u) << testing::PrintToString(c.units);
        if (c.bottom < 0)
            EXPECT_GT(pieces[0].bottom, 0.f) << testing::PrintToString(c.units);
        else
            EXPECT_FLOAT_EQ(pieces[0].bottom, c.bottom) << testing::PrintToString(c.units);
        EXPECT_EQ(pieces[0].top > layout.surface + 1e-6f, c.overSurface)
            << testing::PrintToString(c.units);
    }
}

TEST(CupLayout, AGroundRunIsOneBandInTheBlendersColour) {
    struct Case {
        Units units;
        std::vector<std::string> blends;  // the colours of the blend layers, bottom first
    };
    const Case cases[] = {
        {{I::ICE_GROUND, I::FRUIT_STRAWBERRY_GROUND, I::FRUIT_STRAWBERRY_GROUND}, {"#ad2132"}},
        {{I::FRUIT_STRAWBERRY_GROUND, I::FRUIT_BANANA_GROUND}, {"#d68d68"}},
        {{I::FRUIT_STRAWBERRY_GROUND, I::FRUIT_BLUEBERRY_GROUND, I::FRUIT_MANGO_GROUND},
         {"#946255"}},
        // Two pours with something else between them stay two bands.
        {{I::FRUIT_KIWI_GROUND, I::MILK, I::ICE_GROUND}, {"#8ac958", "#ddffff"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> blends;
        for (const CupLayer& layer : OfKind(CupLayout::Of(c.units, 5), LayerKind::Blend))
            blends.push_back(layer.color);
        EXPECT_EQ(blends, c.blends) << testing::PrintToString(c.units);
    }
}

TEST(CupLayout, ToppingsSitOnTopInTheOrderTheyWentOnAndSyrupsTintTheDrink) {
    const CupLayout topped =
        CupLayout::Of({I::COFFEE, I::MILK, I::TOPPING_WHIPPING, I::TOPPING_CHOCO}, 5);
    const CupLayer cream = OfKind(topped, LayerKind::Cream).at(0);
    const CupLayer choco = OfKind(topped, LayerKind::Sprinkle).at(0);
    EXPECT_FLOAT_EQ(cream.bottom, topped.surface);
    EXPECT_GT(choco.bottom, cream.bottom) << "the sprinkles land on the cream";
    EXPECT_FLOAT_EQ(topped.level, choco.top);
    EXPECT_TRUE(topped.tint.empty());

    struct Case {
        Units units;
        const char* tint;
        float opacity;
    };
    const Case cases[] = {
        {{I::SYRUP_CARAMEL, I::COFFEE, I::MILK}, "#d69654", 0.12f},
        {{I::SYRUP_ROSE, I::SYRUP_ROSE, I::SODA}, "#f0a2b6", 0.24f},
        {{I::SYRUP_SUGAR, I::SYRUP_SUGAR, I::SYRUP_SUGAR, I::WATER}, "#f3e4c0", 0.3f},
    };
    for (const Case& c : cases) {
        const CupLayout layout = CupLayout::Of(c.units, 5);
        EXPECT_EQ(layout.tint, c.tint);
        EXPECT_FLOAT_EQ(layout.tintOpacity, c.opacity);
    }
}

TEST(CupContents, AFruitIsDrawnOnlyOnceItsFallingPiecesAreGone) {
    struct Case {
        Units units;
        std::size_t falling;
        Units drawn;
    };
    const Case cases[] = {
        {{I::ICE, I::FRUIT_PEACH}, 0, {I::ICE, I::FRUIT_PEACH}},
        {{I::ICE, I::FRUIT_PEACH}, 1, {I::ICE}},
        {{I::FRUIT_KIWI, I::ICE, I::FRUIT_PEACH}, 2, {I::ICE}},
        // Only fruit is held back, the latest first.
        {{I::FRUIT_KIWI, I::WATER}, 1, {I::WATER}},
        {{I::WATER}, 1, {I::WATER}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CupContents::Settled(c.units, c.falling), c.drawn)
            << testing::PrintToString(c.units);
}

TEST(ShotContents, TheShotRisesWhilePulledStandsFullAndRunsOutWhileTipped) {
    struct Case {
        bool extracting, full, tipped;
        float since;
        int step;
    };
    const int full = ShotContents::kSteps;
    const Case cases[] = {
        {false, false, false, 3.f, 0},                                        // an empty cup
        {true, true, false, 0.f, 0},                                          // the pull starts
        {true, true, false, 2.5f, full / 2}, {true, true, false, 9.f, full},  // never over the brim
        {false, true, false, 0.f, full},     {false, true, true, 2.25f, full / 2},
        {false, true, true, 8.f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShotContents::StepOf(c.extracting, c.full, c.tipped, c.since), c.step)
            << c.extracting << c.full << c.tipped << " " << c.since;
}

// The pictures drawn by the real renderer: a picture of the cup's set (170 pixels to 1.7 world
// units) is put at three times its size, so its pixel (x, y) is read at one place on screen.
class CupPictureTest : public WorldTest {
protected:
    static constexpr float kScale = 3.f;

    void SetUp() override {
        WorldTest::SetUp();
        std::string error;
        renderer = HeadlessRenderer(1280, 720, &error);
        ASSERT_TRUE(renderer) << error;
    }
    void TearDown() override {
        renderer.reset();
        WorldTest::TearDown();
    }

    // Draws `svg` of `pixels` (100 to a world unit) with its pixel row `originY` at the middle
    // of the screen, alone, and reads the frame back.
    void Draw(const std::string& svg, Vec2 pixels, float originY) {
        for (GameObject* go : shown) go->SetActive(false);
        const Vec2 size{pixels.x / 100 * kScale, pixels.y / 100 * kScale};
        GameObject* go = GameObject::Create("picture");
        auto* look = go->AddComponent<SpriteRenderer>(
            Sprite::FromSvg(svg, size, {0.5f, 1 - originY / pixels.y}));
        look->sizeOverride = size;
        shown.push_back(go);
        origin = {pixels.x / 2, originY};
        ASSERT_TRUE(renderer->ReadPixels(frame, width, height));
    }
    Color32 At(float x, float y) const {
        const Vec2 s = Camera::WorldToScreen(
            {(x - origin.x) / 100 * kScale, (origin.y - y) / 100 * kScale, 0});
        return frame.at(static_cast<std::size_t>(s.y) * width + static_cast<std::size_t>(s.x));
    }

    std::unique_ptr<Renderer> renderer;
    std::vector<GameObject*> shown;
    std::vector<Color32> frame;
    int width = 0, height = 0;
    Vec2 origin;
};

MATCHER_P(IsHex, hex, "") {
    Color c;
    Color::FromHex(hex, c);
    const Color32 e = Color32::From(c);
    auto near = [](int a, int b) { return a - b <= 10 && b - a <= 10; };
    *result_listener << "rgb(" << int(arg.r) << "," << int(arg.g) << "," << int(arg.b) << ")";
    return near(arg.r, e.r) && near(arg.g, e.g) && near(arg.b, e.b);
}

constexpr Color32 kNothing{0, 0, 0, 255};  // the cleared frame where a picture draws nothing

TEST_F(CupPictureTest, EachBandIsDrawnInItsUnitsColourFromTheFloorUp) {
    // Coffee, then milk, then a strawberry blend, a third of the inside each (rows 258 .. 92).
    const Units units = {I::COFFEE, I::MILK, I::FRUIT_STRAWBERRY_GROUND};
    Draw(CupArt::Contents(CupLayout::Of(units, 3), true), {170, 280}, 180);
    EXPECT_THAT(At(80, 230), IsHex("#5e3823"));
    EXPECT_THAT(At(80, 175), IsHex("#fbf7ee"));
    EXPECT_THAT(At(70, 128), IsHex("#ad2132"));
    EXPECT_EQ(At(80, 60), kNothing) << "nothing over the drink";

    Draw(CupArt::Contents(CupLayout::Of({}, 3), true), {170, 280}, 180);
    EXPECT_EQ(At(80, 230), kNothing) << "an empty cup draws no drink";
}

TEST_F(CupPictureTest, AHotDrinkIsAMugWithALidAndAnIcedOneAGlassWithAStraw) {
    struct Case {
        bool iced;
        bool handle, lid, straw;
    };
    const Case cases[] = {{false, true, true, false}, {true, false, false, true}};
    const CupLayout latte = CupLayout::Of({I::COFFEE, I::MILK_STEAMED}, 5);
    for (const Case& c : cases) {
        // The mug's handle stands out on the right of its glass, in the outline's ink.
        Draw(CupArt::Front(c.iced, false), {170, 200}, 100);
        EXPECT_EQ(At(162, 89) != kNothing, c.handle) << c.iced;

        // Served: a cream lid over the mug's rim, a rose straw out of the glass.
        Draw(CupArt::Served(latte, c.iced, false), {170, 280}, 180);
        EXPECT_EQ(testing::Value(At(85, 70), IsHex("#fbf3e4")), c.lid) << c.iced;
        EXPECT_EQ(testing::Value(At(130, 30), IsHex("#e8a0a0")), c.straw) << c.iced;
    }
}

TEST_F(CupPictureTest, ThePitcherShowsItsDrinkAndFoamOnlyOnceMilkIsSteamed) {
    struct Case {
        int drink;
        bool steamed;
        const char* surface;  // at the rim, "" for nothing
        bool foam;
    };
    const Case cases[] = {
        {-1, false, "", false},       {1, false, "#fbf7ee", false},
        {1, true, "#fffaf2", true},   {0, true, "#cfe8f2", false},  // steamed water stays water
        {2, false, "#def3fb", false},
    };
    for (const Case& c : cases) {
        Draw(CupArt::Pitcher(c.drink, c.steamed), {120, 140}, 70);
        if (*c.surface)
            EXPECT_THAT(At(54, 20), IsHex(c.surface)) << c.drink;
        else
            EXPECT_EQ(At(54, 20), kNothing) << c.drink;
        EXPECT_EQ(testing::Value(At(52, 9), IsHex("#fffaf2")), c.foam) << c.drink;
    }
}

TEST_F(CupPictureTest, AShotCupShowsItsLevelOfEspresso) {
    // Seen through the shot glass's faint white front.
    const char* espresso = "#71503d";
    const std::map<float, bool> coffeeLow = {{0.f, false}, {0.5f, true}, {1.f, true}};
    for (const auto& [level, shown] : coffeeLow) {
        Draw(CupArt::Shot(level), {80, 80}, 40);
        EXPECT_EQ(testing::Value(At(36, 66), IsHex(espresso)), shown) << level;
        EXPECT_EQ(testing::Value(At(36, 40), IsHex(espresso)), level == 1.f) << level;
    }
}

}  // namespace
