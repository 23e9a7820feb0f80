// The menu book on its own scene: every catalog drink gets an entry inside its category's panel,
// and each counted serve moves its gauge by a fiftieth, with the medals at 10, 25 and 50.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/DataReader.h"
#include "data/SaveData.h"
#include "engine/GameClock.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "scenes/GameSceneBuilder.h"
#include "service/GameMngr.h"
#include "tests/support/TempStore.h"
#include "ui/MenuItem.h"
#include "ui/MenuMngr.h"

namespace {

class MenuBookSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameClock::Reset();
        m_store = std::make_unique<TempStore>("daybrew-book");
        ASSERT_NE(m_store->store(), nullptr) << m_store->error();
        ASSERT_TRUE(GameMngr::SetDatas(std::nullopt));
        SaveData::SetMenu(&GameMngr::g_Menu);
        world = std::make_unique<World>();
        BuildMenuBook(Canvas::Create("Canvas"), {});
        book = MenuMngr::Instance();
        ASSERT_NE(book, nullptr);
    }
    void TearDown() override {
        world.reset();
        m_store.reset();
        GameClock::Reset();
    }

    MenuItem* Item(int no) {
        GameObject* entry = MenuMngr::menus[no].Get();
        return entry ? entry->GetComponent<MenuItem>() : nullptr;
    }
    // Which medal the entry shows: 0 bronze, 1 silver, 2 gold, -1 none yet.
    int Medal(int no) {
        const auto& sprite = Item(no)->o_Medal->sprite;
        for (int k = 0; k < 3; ++k)
            if (sprite == book->medals[static_cast<std::size_t>(k)]) return k;
        return -1;
    }

    std::unique_ptr<World> world;
    MenuMngr* book = nullptr;

private:
    std::unique_ptr<TempStore> m_store;
};

TEST_F(MenuBookSceneTest, EveryEntrySitsInsideItsOwnPanel) {
    book->SetMenuUI();
    ASSERT_EQ(MenuMngr::menus.size(), GameMngr::g_Menu.Size());
    for (const auto& [no, coffee] : GameMngr::g_Menu) {
        GameObject* entry = MenuMngr::menus[no].Get();
        ASSERT_NE(entry, nullptr) << no;
        GameObject* panel = entry->parent();
        EXPECT_EQ(panel, book->o_MenuPanels[static_cast<std::size_t>(no / 1000 - 1)].Get()) << no;
        // In the list's content: from 0 downwards, within the content's height.
        const float top = entry->localPosition().y + panel->localPosition().y;
        const auto* list = book->o_Lists[static_cast<std::size_t>(no / 1000 - 1)].Get();
        EXPECT_LE(top, 0.f) << no;
        EXPECT_GE(top - MenuMngr::kEntryStep, -list->contentSize().y) << no;
    }
    // A second build refreshes the same entries.
    GameObject* first = MenuMngr::menus[1000].Get();
    book->SetMenuUI();
    EXPECT_EQ(MenuMngr::menus[1000].Get(), first);
    EXPECT_EQ(book->o_MenuPanels[0]->childCount(), 11u);
}

TEST_F(MenuBookSceneTest, EachCountedServeMovesTheGaugeAndTheMedalsComeAt10And25And50) {
    book->SetMenuUI();
    SaveData& save = DataReader::GetData();
    MenuItem* item = Item(1000);
    ASSERT_NE(item, nullptr);
    for (int serve = 1; serve <= 50; ++serve) {
        // As the grading does: the count first, then the book.
        save.cntDic.Set(1000, serve);
        book->UpdateGage(1000);
        EXPECT_NEAR(item->o_Gage->fillAmount, 0.02f * static_cast<float>(serve), 1e-4) << serve;
        const int medal = serve >= 25 ? 1 : serve >= 10 ? 0 : -1;
        EXPECT_EQ(Medal(1000), medal) << serve;
        EXPECT_EQ(item->o_Btn->activeSelf(), serve >= 50) << serve;
        EXPECT_EQ(item->o_GageWrap->activeSelf(), serve < 50) << serve;
    }
    // A drink the book has no entry for is no fault.
    book->UpdateGage(9999);
}

}  // namespace
