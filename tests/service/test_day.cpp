// The game manager's set-up: the scene's start, the day's cup and stations, the odds of
// extras, the place initialisers, pause and the erasing of the progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Ingredient.h"
#include "engine/GameClock.h"
#include "stations/DispenserController.h"
#include "stations/Init1.h"
#include "stations/Init4.h"
#include "stations/MixerController.h"
#include "stations/SteamController.h"
#include "tests/service/GameFixture.h"
#include "ui/UIMngr.h"

namespace {

// Checks what the game manager prepares, from the scene's first frame to the start of a day and
// the place initialisers. Most tests write tools and ingredients straight into gm->data, call
// StartDay and read the outcome off the scene's objects. StartDay also starts the WaitOrder
// routine, which runs on game time, so the pause test can use it as its clock. TutorialTest
// repeats the scene's start once for each language.
class DayTest : public GameTest {};

// Takes no step of its own: what it finds is the result of the single frame run by the fixture.
TEST_F(DayTest, TheSceneStartsWithContainersCatalogAndSave) {
    EXPECT_EQ(GameMngr::Instance(), gm);
    ASSERT_NE(GameMngr::g_Mixer, nullptr);
    ASSERT_NE(GameMngr::g_CoffeMachine, nullptr);
    ASSERT_NE(GameMngr::g_Dispenser, nullptr);
    EXPECT_FALSE(GameMngr::g_Dispenser->LayedObj().has_value());
    EXPECT_TRUE(GameMngr::g_Menu.Contains(1010));
    EXPECT_TRUE(GameMngr::g_Ingredient.Contains(34));
    // The manager points at the reader's own record and not at a copy, so what tests write through
    // gm->data is what DataReader::Save stores.
    EXPECT_EQ(gm->data, &DataReader::GetData());
    EXPECT_EQ(gm->data->day, 1);
    EXPECT_EQ(gm->excludeIngrList, (std::vector<int>{2, 4, 6, 8, 10, 12, 14, 31, 32, 33, 34}));
    EXPECT_EQ(cup->GetComponent<SpriteRenderer>()->sprite->name(), "plain");
}

TEST_F(DayTest, TheCupShowsTheCompletedLookOnceEverythingIsCompleted) {
    gm->data->isClear = true;
    cupCtl->SetSprite();
    EXPECT_EQ(cup->GetComponent<SpriteRenderer>()->sprite->name(), "gold");
    // Sets the look directly, whatever the save says: isClear is still true here, yet the plain
    // sprite comes back.
    cupCtl->SetClearSprite(false);
    EXPECT_EQ(cup->GetComponent<SpriteRenderer>()->sprite->name(), "plain");
}

TEST_F(DayTest, ASecondManagerRemovesItself) {
    GameObject* other = Make("Other");
    other->AddComponent<GameMngr>();
    // The frame gives the second manager the chance to remove itself; its whole object goes, not
    // just the component.
    StepFrames(1);
    EXPECT_EQ(GameMngr::Instance(), gm);
    EXPECT_EQ(root->Find("Other"), nullptr);
}

TEST_F(DayTest, TheDaysCupStationsAndOddsFollowTheSave) {
    struct Case {
        int fridge, blender, machine, cupSize;
        std::size_t owned;
        int capacity;
        bool fridgeShown, blenderShown, steamShown, portShown;
        std::vector<int> extraCounts;
    };
    // The cup sizes 1, 2 and 3 hold 5, 7 and 10 units. The fridge shows at levels 2 and 3 and the
    // blender at 3, while the machine brings the steamer from level 2 and the port only at 3. The
    // more ingredients are owned, the more extras an order may have: none listed for 1, up to one
    // for 11, up to two for 16 and up to four for 26.
    const Case cases[] = {
        {1, 1, 1, 1, 1, 5, false, false, false, false, {}},
        {3, 3, 2, 2, 11, 7, true, true, true, false, {0, 1}},
        {2, 1, 3, 3, 16, 10, true, false, true, true, {0, 1, 2}},
        {1, 3, 3, 1, 26, 5, false, true, true, true, {0, 1, 2, 3, 4}},
    };
    for (const Case& k : cases) {
        gm->data->toolDic.At(100) = k.fridge;
        gm->data->toolDic.At(101) = k.blender;
        gm->data->toolDic.At(102) = k.machine;
        gm->data->toolDic.At(104) = k.cupSize;
        gm->data->ingrList.clear();
        // Produces distinct ids in two runs: the first six are 3, 5, 7, 9, 11 and 13, and from the
        // seventh on they are consecutive from 15. With 11 owned the last is 19, with 26 it is 34.
        for (std::size_t i = 0; i < k.owned; ++i)
            gm->data->ingrList.push_back(i < 6 ? 3 + 2 * static_cast<int>(i)
                                               : 9 + static_cast<int>(i));
        gm->StartDay();
        EXPECT_EQ(GameMngr::g_Cup->capacity, k.capacity) << k.cupSize;
        EXPECT_TRUE(GameMngr::g_Cup->isOn);
        EXPECT_EQ(fridge->activeSelf(), k.fridgeShown);
        EXPECT_EQ(mixer->activeSelf(), k.blenderShown);
        EXPECT_EQ(mixerDrop->activeSelf(), k.blenderShown);
        EXPECT_EQ(steam->activeSelf(), k.steamShown);
        EXPECT_EQ(port->activeSelf(), k.portShown);
        std::vector<int> counts;
        // Only the possible numbers of extras are compared here; the weights themselves are
        // checked once, after the loop.
        for (const auto& [n, w] : gm->addedWeights) counts.push_back(n);
        EXPECT_EQ(counts, k.extraCounts) << k.owned;
        EXPECT_EQ(gm->orderCnt, 0);
        EXPECT_TRUE(gm->IsRoutineRunning("WaitOrder"));
        // Stops this day's WaitOrder, which would otherwise still be running in the next case and
        // satisfy its check even if that day had not started one.
        gm->StopAllRoutines();
    }
    // The weights are relative and need not add up to one. Here they sum to 12, so taken as shares
    // an order without extras has 4.5 / 12, or 37.5 %.
    EXPECT_EQ(GameMngr::AddedWeightsFor(26),
              (std::map<int, double>{{0, 4.5}, {1, 3.0}, {2, 2.0}, {3, 1.5}, {4, 1.0}}));
}

TEST_F(DayTest, TheFridgeShelvesTheOwnedFruitsEachDay) {
    gm->data->toolDic.At(100) = 3;
    // The shelf takes only the fruits, in the order of this list: 35 is owned but left out, so 3
    // and 11 become the two children.
    gm->data->ingrList = {35, 3, 11};
    gm->StartDay();
    ASSERT_EQ(fruits->childCount(), 2u);
    EXPECT_EQ(fruits->child(0)->name, "3");
    EXPECT_EQ(fruits->child(1)->name, "11");
    EXPECT_EQ(fruits->child(1)->localPosition(), (Vec3{0.8f, -1.2f, -1}));

    gm->data->ingrList.push_back(13);  // bought during the day: on the shelf from the next
    gm->StartDay();
    // Three and not five: shelving again on the second day does not double the fruits already
    // there.
    ASSERT_EQ(fruits->childCount(), 3u);
    EXPECT_EQ(fruits->child(2)->name, "13");
    EXPECT_EQ(fridgeCtl->fruits.size(), 3u);
}

TEST_F(DayTest, TheStationRowsHoldTheOwnedIngredients) {
    // The screen manager only as the holder of the places: kept disabled, so it never starts.
    auto* ui = Make("UIMngr")->AddComponent<UIMngr>();
    ui->SetEnabled(false);
    for (int i = 0; i < 5; ++i) {
        GameObject* panel = Make("Panel" + std::to_string(i));
        // Stands for the row inside a place; the powders and toppings are looked up under it as
        // the panel's first child.
        Make("Row", panel);
        ui->Panels[static_cast<std::size_t>(i)] = panel;
    }
    // Registered before StartDay, because the pumps are built from it then.
    world->RegisterTemplate(gm->p_Syrup, [](GameObject* parent) {
        GameObject* pump = GameObject::Create("Pump", parent);
        GameObject::Create("Bottle", pump);
        return pump;
    });
    // The syrups hang directly from their panel, so the Row made above is among the things they
    // replace, whereas the other two places keep theirs.
    GameObject* syrups = ui->Panels[1].Get();
    GameObject* powders = ui->Panels[2]->child(0);
    GameObject* toppings = ui->Panels[4]->child(0);

    // Two syrups, two powders and two toppings; 35 belongs to none of these three rows and must
    // not turn up in them.
    gm->data->ingrList = {35, 15, 18, 22, 26, 36, 39};
    gm->StartDay();
    // The syrup row replaces what the place held; slots of syrups not owned stay empty.
    ASSERT_EQ(syrups->childCount(), 2u);
    EXPECT_EQ(syrups->child(0)->name, "Syrup_15");
    EXPECT_EQ(syrups->child(0)->localPosition(), (Vec3{-7.0f, -1.1f, 0}));
    EXPECT_NE(syrups->child(0)->Find("Bottle"), nullptr) << "built from the template";
    EXPECT_EQ(syrups->child(1)->name, "Syrup_18");
    // A pump's place follows its id and not its position in the list. Syrup 18 is the second child
    // but stands 5.4 to the right of 15, which is 1.8 for each of the three ids between them.
    EXPECT_NEAR(syrups->child(1)->localPosition().x, -1.6f, 1e-5);
    ASSERT_EQ(powders->childCount(), 2u);
    EXPECT_EQ(powders->child(0)->name, "Powder_22");
    EXPECT_EQ(powders->child(0)->localPosition(), (Vec3{-7.5f, 1.3f, 10}));
    EXPECT_EQ(powders->child(1)->name, "Powder_26");
    EXPECT_EQ(powders->child(1)->localPosition(), (Vec3{-7.5f, -2.6f, 10}));
    // Whipped cream is the scene's own bottle.
    ASSERT_EQ(toppings->childCount(), 2u);
    EXPECT_EQ(toppings->child(0)->name, "Topping_36");
    EXPECT_EQ(toppings->child(0)->localPosition(), (Vec3{1.6f - 7.5f, -2.35f, 10}));
    EXPECT_EQ(toppings->child(1)->name, "Topping_39");

    // The next day: bought ingredients join, nothing is doubled.
    GameObject* firstJar = powders->child(0);
    // One new ingredient for each row, so each count goes from 2 to 3; a row that simply added
    // everything again would hold 5.
    gm->data->ingrList.insert(gm->data->ingrList.end(), {21, 29, 40});
    gm->StopAllRoutines();
    gm->StartDay();
    EXPECT_EQ(syrups->childCount(), 3u);
    EXPECT_EQ(syrups->child(2)->name, "Syrup_21");
    ASSERT_EQ(powders->childCount(), 3u);
    // Compares the object itself and not its name, since a rebuilt jar would have the same name.
    EXPECT_EQ(powders->child(0), firstJar) << "jars already standing stay";
    EXPECT_EQ(powders->child(2)->name, "Powder_29");
    ASSERT_EQ(toppings->childCount(), 3u);
    EXPECT_EQ(toppings->child(2)->name, "Topping_40");
}

TEST_F(DayTest, PlaceInitialisersResetTheirStations) {
    gm->StartDay();
    // The day is started first for the cup it provides; the levels are raised afterwards, so they
    // are in place for Init but did not shape the day's start.
    gm->data->toolDic.At(100) = 3;
    gm->data->toolDic.At(101) = 3;
    auto* init1 = Make("Panel0")->AddComponent<Init1>();
    init1->mixer = mixer;
    init1->fridge = fridge;
    auto* init4 = Make("Panel3")->AddComponent<Init4>();
    // The blender as the scene builds it, holding a finished blend of one piece.
    GameObject* jug = Make("Container", mixer);
    Make("Shake", jug);
    Make("Piece", Make("Igr", mixer));
    mixer->AddComponent<MixerController>();
    // The dispenser showing its second drink, and the pitcher away from its place.
    GameObject* dispenser = Make("Dispenser");
    GameObject* window = Make("DrinkShow", dispenser);
    auto* drinkPic = Make("Pic", window)->AddComponent<SpriteRenderer>();
    auto* station = dispenser->AddComponent<DispenserController>();
    station->btnDrink = window;
    station->drinks = {Picture("water"), Picture("milk")};
    station->curDrink = 1;
    GameObject* pitcher = Make("Steam", steam);
    pitcher->SetLocalPosition({-4, 2, 0});
    pitcher->AddComponent<SteamController>();
    init4->dispenser = dispenser;
    init4->steam = pitcher;
    // Lets the new components start before the states below are set, so that nothing they do at
    // their start can undo them.
    StepFrames(1);

    // From here to the call everything is put out of order on purpose: a blended jug with a record
    // in it, a hidden drop area and an open fridge.
    GameMngr::g_Mixer->SetStatus(MixerStatus::BLENDED);
    GameMngr::g_Mixer->Add(std::make_shared<Ingredient>(IType::ICE));
    mixerDrop->SetActive(false);
    fridgeCtl->isOpen = true;
    fruits->SetActive(true);
    // Called through the base type, which is all that a caller needs to know to reset a place.
    static_cast<InitController*>(init1)->Init();
    EXPECT_EQ(GameMngr::g_Mixer->status, MixerStatus::NORMAL);
    EXPECT_TRUE(GameMngr::g_Mixer->list.empty());
    // Looked up again by name, because Init replaces the holder and a pointer taken earlier would
    // refer to the old one.
    ASSERT_NE(mixer->Find("Igr"), nullptr);
    EXPECT_EQ(mixer->Find("Igr")->childCount(), 0u) << "the pieces went with the old holder";
    EXPECT_TRUE(mixerDrop->activeSelf()) << "the blender takes ingredients again";
    EXPECT_FALSE(fridgeCtl->isOpen);
    EXPECT_FALSE(fruits->activeSelf());

    GameMngr::g_CoffeMachine->SetExtracting(0, true);
    // Unlike CheckMove, which leaves the pitcher's record alone, this initialiser sends the
    // pitcher home and so clears the record whatever it names.
    GameMngr::g_Dispenser->SetLayedObj("Steam");
    GameMngr::g_Cup->isOn = false;
    static_cast<InitController*>(init4)->Init();
    EXPECT_EQ(station->curDrink, 0);
    EXPECT_EQ(drinkPic->sprite, station->drinks[0]) << "the window shows the first drink";
    EXPECT_EQ(pitcher->localPosition(), SteamController::kHome);
    // True means that no port is extracting any more.
    EXPECT_TRUE(GameMngr::g_CoffeMachine->isExtracting());
    EXPECT_FALSE(GameMngr::g_Dispenser->LayedObj().has_value());
    EXPECT_TRUE(GameMngr::g_Cup->isOn);
}

TEST_F(DayTest, PauseStopsTheClockAndResumeRestartsIt) {
    gm->PauseGame();
    EXPECT_EQ(GameClock::timeScale(), 0.f);
    gm->StartDay();
    // Five seconds of frames at time scale 0 do not advance the wait, although four seconds are
    // enough to finish it after the game resumes.
    StepSeconds(5.f);
    EXPECT_TRUE(gm->IsRoutineRunning("WaitOrder")) << "no game time passed";
    gm->ResumeGame();
    EXPECT_EQ(GameClock::timeScale(), 1.f);
    StepSeconds(4.f);
    EXPECT_FALSE(gm->IsRoutineRunning("WaitOrder"));
}

TEST_F(DayTest, ClearingTheProgressLeavesTheRecordButNotTheStore) {
    gm->data->money = 500;
    // Saved first, so that the store really holds the 500 before it is erased. Afterwards the
    // record in memory keeps its 500, and only a fresh load gives 0.
    DataReader::Save();
    gm->ClearSaveData();
    EXPECT_EQ(store->GetString("data"), "");
    EXPECT_EQ(gm->data->money, 500);
    EXPECT_EQ(Stored().money, 0) << "the next run is a new player";
}

// The parameter is the language, so each test of this class runs on a scene that was started in
// that language.
class TutorialTest : public GameTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        // Has to come before the base SetUp, which stores the language and builds the scene from
        // it.
        lang = GetParam();
        GameTest::SetUp();
    }
};

TEST_P(TutorialTest, KeepsOnlyThePageOfTheLanguage) {
    // The fixture makes three pages, and the scene's start has already removed the two that do not
    // match.
    ASSERT_EQ(tuto->childCount(), 1u);
    EXPECT_EQ(tuto->child(0)->name, lang);
    // Only the Korean page changes the panel, and only its height: 1465 instead of 1200.
    EXPECT_EQ(tutoPanel->size.y, lang == "Korean" ? 1465.f : 1200.f);
    EXPECT_EQ(tutoPanel->size.x, 1600.f);
}

// Each value serves both as the stored language and as the name of a page, so it must match a page
// made by BuildScene.
INSTANTIATE_TEST_SUITE_P(Languages, TutorialTest,
                         ::testing::Values("Korean", "English", "Japanese"));

}  // namespace
