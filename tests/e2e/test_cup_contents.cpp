// The serving cup, the shot cups and the pitcher show what they hold, played with real gestures:
// the cup's drink picture follows its units, what falls in is drawn inside the glass, a hot
// order gets a mug and an iced one a glass, and the coffee machine's containers fill and empty.
#include <string>

#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/SpriteMask.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "scenes/CupArt.h"
#include "tests/e2e/StationsFixture.h"

namespace {

constexpr const char* kGlass = "Game/P_Making/Cup/Glass";
constexpr const char* kDrink = "Game/P_Making/Cup/Drink";
constexpr const char* kInside = "Game/P_Making/Cup/Fruit_Mask/";

class CupContentsTest : public StationsTest {
protected:
    int OrderOf(const std::string& name) { return Get(name)["sortingOrder"].get<int>(); }
    // How much of the drink's picture is open to sight, from its bottom (world units).
    float ShownHeight() {
        const GameObject* drink = session.app->world().Find(kDrink);
        const auto* mask = drink ? drink->GetComponent<SpriteMask>() : nullptr;
        return mask ? mask->size.y : 0.f;
    }
    // The picture the cup's drink is drawn with now (one picture is one rasterising).
    const Sprite* DrinkPicture() {
        const GameObject* drink = session.app->world().Find(kDrink);
        const auto* look = drink ? drink->GetComponent<SpriteRenderer>() : nullptr;
        return look ? look->sprite.get() : nullptr;
    }
};

TEST_F(CupContentsTest, TheDrinkFollowsTheUnitsAndWhatFallsInIsDrawnInsideTheGlass) {
    StartWith(kFreeChoice);
    EXPECT_EQ(SpriteOf(kDrink), "cup_drink") << "an empty cup";
    const int glass = OrderOf(kGlass);
    ASSERT_GT(glass, OrderOf("Cup")) << "the glass is in front of the cup's back wall";
    ASSERT_GE(glass, OrderOf(kDrink));

    // A scoop of ice slides in over the back wall and the drink, under the glass.
    Drag("Scoop", "Drop_Cup");
    Run("step 0.6");
    EXPECT_EQ(OrderOf(std::string(kInside) + "Ices/Ice_0"), glass);
    EXPECT_EQ(SpriteOf(kDrink), "cup_drink_1");
    Run("step 1.9");

    // A fruit falls in pieces; the cup draws it whole once the pieces are gone.
    Run("tap Frige");
    Drag(Fruit(kKiwi), "Drop_Cup");
    Run("step 0.1");
    EXPECT_EQ(OrderOf(std::string(kInside) + std::to_string(kKiwi) + "/Piece_0"), glass);
    EXPECT_EQ(SpriteOf(kDrink), "cup_drink_1") << "not drawn twice while its pieces fall";
    Run("step 2.1");
    EXPECT_TRUE(Get("Fruit_Mask")["children"].empty());
    EXPECT_EQ(SpriteOf(kDrink), "cup_drink_1_9");
    EXPECT_EQ(Cup(), Codes({1, kKiwi}));
}

TEST_F(CupContentsTest, TheDrinkIsDrawnAgainOnlyWhenItsUnitsChange) {
    StartWith(kFreeChoice);
    Drag("Scoop", "Drop_Cup");
    Run("step 2.5");
    const Sprite* still = DrinkPicture();
    ASSERT_NE(still, nullptr);
    Run("step 2");
    EXPECT_EQ(DrinkPicture(), still) << "idle frames keep the picture";

    Drag("Scoop", "Drop_Cup");
    EXPECT_NE(DrinkPicture(), still) << "a unit in, a new picture";
}

TEST_F(CupContentsTest, ANewUnitRisesIntoSightFromTheOldLevel) {
    StartWith(kFreeChoice);
    const Vec2 whole = CupArt::kSize;
    EXPECT_EQ(ShownHeight(), whole.y) << "at rest the whole picture shows";

    Run("tap Frige");
    Drag(Fruit(kPeach), "Drop_Cup");
    Run("step 2.1");  // the pieces are gone: the cup takes the fruit into its picture
    const float start = ShownHeight();
    EXPECT_LT(start, whole.y);
    Run("step 0.5");
    const float midway = ShownHeight();
    EXPECT_GT(midway, start) << "rising";
    Run("step 1");
    EXPECT_EQ(ShownHeight(), whole.y) << "risen";
}

TEST_F(CupContentsTest, AHotOrderIsMadeInAMugAndAnIcedOneInAGlass) {
    struct Case {
        int menu;
        bool iced;
        const char* cup;
    };
    const Case cases[] = {{1004, false, "cup_mug"}, {1004, true, "cup_glass"}};
    for (const Case& c : cases) {
        StartOwning(c.menu, {}, {}, 1, c.iced);
        ASSERT_EQ(State()["order"]["isIce"], c.iced);
        EXPECT_EQ(SpriteOf("Cup"), c.cup) << c.iced;
    }
}

TEST_F(CupContentsTest, TheShotCupFillsWhilePulledAndEmptiesIntoTheCup) {
    StartOwning(kFreeChoice, {}, {{kMachine, 1}});
    ToPlace(3);
    constexpr const char* kShot = "Game/P_Making/Place_3/Port_0/Cup_0/Shot";
    EXPECT_EQ(SpriteOf(kShot), "shot_0");

    Run("tap Btn_Coffee_0");
    Run("step 2.5");
    EXPECT_EQ(SpriteOf(kShot), "shot_4") << "half way up";
    Run("step 2.6");
    EXPECT_EQ(SpriteOf(kShot), "shot_8") << "a full shot waits";

    Drag("Cup_0", "Drop_Cup");
    EXPECT_EQ(SpriteOf(kDrink), "cup_drink_30");
    Run("step 3");
    const std::string during = SpriteOf(kShot);
    EXPECT_NE(during, "shot_8") << "it runs out while tipped";
    EXPECT_NE(during, "shot_0");
    Run("step 3");
    EXPECT_EQ(SpriteOf(kShot), "shot_0");
}

TEST_F(CupContentsTest, ThePitcherShowsItsMilkAndFoamOnceSteamed) {
    StartOwning(kFreeChoice, {}, {{kMachine, 2}, {kDispenser, 2}});
    ToPlace(3);
    constexpr const char* kMilk = "Game/P_Making/Place_3/SteamGroup/Steam/Milk";
    EXPECT_TRUE(Get(kMilk)["sprite"].is_null()) << "empty";

    Drag("Steam", "Drop_Dispenser");
    Run("tap D_R");
    Run("tap D_Drink");
    Run("step 4.9");
    EXPECT_EQ(SpriteOf(kMilk), "pitcher_1");

    Drag("Steam", "Drop_Stream");
    Run("tap Btn_Steam");
    Run("step 0.1");
    EXPECT_EQ(SpriteOf(kMilk), "pitcher_1_steamed");
    Run("step 5");
    Drag("Steam", "Drop_Cup");
    Run("step 6.2");
    EXPECT_TRUE(Get(kMilk)["sprite"].is_null()) << "poured out";
    EXPECT_EQ(SpriteOf(kDrink), "cup_drink_34");
}

}  // namespace
