// A seeded day orders the same drinks whatever the player does with the blender: fruit falling
// into the jug and the jug's shake move by chance, and that chance is not the orders'. Played
// twice from the same save and seed, once blending at the first order and once not.
#include <string>
#include <vector>

#include "data/DayInProgress.h"
#include "tests/e2e/StationsFixture.h"

namespace {

class SeededOrdersTest : public StationsTest {
protected:
    // The fridge, the blender, the six fruits and five syrups (enough that orders carry
    // extras), and a new player's drinks to choose from.
    static SaveData Owning() {
        SaveData save;
        save.Init();
        save.toolDic.Set(100, 3);
        save.toolDic.Set(101, 3);
        save.ingrList = {kStrawberry, kBlueberry, kMango, kKiwi, kPeach, kBanana,
                         15,          16,         17,     18,    19,     35};
        return save;
    }

    // Plays the first day from the title on a fresh copy of the save, serving each order as it
    // stands; at the first order a blending player drops two fruits into the blender, blends
    // them and pours the jug into the cup. Returns each order as the counter took it.
    std::vector<std::string> PlayDay(bool blend) {
        Run("setstr data " + SaveDataCodec::ToText(Owning()));
        Run(std::string("setstr ") + DayInProgress::kKey);  // no day of another save
        Restart();
        std::vector<std::string> orders;
        if (!session.ToFirstOrder()) return orders;
        for (int n = 0; n < 4; ++n) {
            if (!StepUntilShown("Btn_OK", 20)) return orders;
            orders.push_back(State()["order"].dump());
            Run("tap Btn_OK");
            Run("step 0.3");
            if (blend && n == 0) Blend();
            for (int place = 0; place < 4; ++place) Move("Btn_Next");
            Run("tap Btn_Serve");
        }
        return orders;
    }

    void Blend() {
        Run("tap Frige");
        FruitInto(kKiwi, "Drop_Mixer");
        FruitInto(kMango, "Drop_Mixer");
        Run("tap MixerBtn");
        Run("step 4.7");
        EXPECT_EQ(Mixer()["status"], 2) << "blended";
        Drag(kJug, "Drop_Cup");
        Run("step 5.8");
        EXPECT_EQ(Cup(), Codes({kKiwi + 1, kMango + 1})) << "poured in ground";
    }
};

TEST_F(SeededOrdersTest, BlendingDoesNotChangeTheDaysOrders) {
    const std::vector<std::string> blended = PlayDay(true);
    const std::vector<std::string> plain = PlayDay(false);
    ASSERT_EQ(blended.size(), 4u) << "the blending day did not reach its fourth order";
    ASSERT_EQ(plain.size(), 4u) << "the plain day did not reach its fourth order";
    EXPECT_EQ(blended, plain);
}

}  // namespace
