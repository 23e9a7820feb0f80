// The menu book in canvas units: a card with four category tabs, each over a scrolling list that
// holds its category's panel, and the template of one entry (picture, name, recipe, gauge,
// medal, gold-medal button, lock).
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/GameSceneKit.h"
#include "scenes/GameSceneTabs.h"
#include "scenes/ShopArt.h"
#include "ui/BtnClose.h"
#include "ui/LangMngr.h"
#include "ui/MenuItem.h"
#include "ui/MenuMngr.h"

namespace {

using K = GameSceneKit;

constexpr Vec2 kBookAt{0, -10};
constexpr Vec2 kBookSize{1560, 880};
constexpr float kBandY = kBookSize.y / 2 - 70;
constexpr float kCloseButton = 96.f;
constexpr Vec2 kTabSize{330, 76};
constexpr float kTabStep = 350.f;
constexpr float kTabsY = 262.f;
// The list under the tabs.
constexpr Vec2 kListAt{0, -110};
constexpr Vec2 kListSize{1470, 620};

// One entry: its upper-left corner is its origin, it spans kEntry and stands kEntryStep apart.
constexpr Vec2 kEntry{1430, 176};
constexpr float kEntryMidY = -kEntry.y / 2 - 2;
constexpr Vec2 kPictureBack{150, 160};
constexpr Vec2 kPicture{120, 160};
constexpr float kPictureX = 95.f;
constexpr float kTextX = 190.f;
constexpr Vec2 kName{740, 56};
// Clear of the gauge and the gold button on the right.
constexpr Vec2 kRecipe{740, 92};
constexpr float kGaugeX = 1110.f;
constexpr Vec2 kGauge{280, 34};
constexpr Vec2 kGoldSize{290, 70};
constexpr float kShareAbove = 56.f;
constexpr Vec2 kShare{280, 36};
constexpr float kMedalX = 1340.f;
constexpr float kMedal = 118.f;

constexpr int kKeyBook = 213;
constexpr int kKeyLockedRecipe = 609;
constexpr int kKeyGold = 610;
constexpr std::int32_t kPageKeys[] = {605, 606, 607, 608};
constexpr const char* kPageNames[] = {"Book_Coffee", "Book_Beverage", "Book_Tea", "Book_Smoothie"};

GameObject* BuildEntry(GameObject* parent) {
    GameObject* root = K::Node("ItemCoffee", parent);
    auto* item = root->AddComponent<MenuItem>();
    GameObject* card = K::Node("Card", root, {kEntry.x / 2, kEntryMidY});
    K::Card(card, kEntry, 36.f, K::kPaper, K::kLatte);

    // The picture, on a soft tile.
    GameObject* image = K::Node("Image", root, {kPictureX, kEntryMidY});
    K::Flat(image, kPictureBack, K::kCream, 30);
    Image* picture = K::Picture(K::Node("Img", image), nullptr, kPicture);
    picture->preserveAspect = true;

    // Name and recipe, left aligned beside it.
    GameObject* txt = K::Node("Txt", root, {kTextX, 0});
    K::Label(K::Node("Name", txt, {kName.x / 2, -42}), "", 40.f, kName, K::kDark, true,
             TextAlignment::MiddleLeft);
    TextLabel* recipe =
        K::Label(K::Node("Recipe", txt, {kRecipe.x / 2, -118}), LangMngr::Get(kKeyLockedRecipe),
                 27.f, kRecipe, K::kCoffee, false, TextAlignment::MiddleLeft);
    recipe->lineSpacing = 1.1f;
    recipe->bestFit = true;

    // The serve gauge, full at 50.
    GameObject* wrap = K::Node("GageWrap", root, {kGaugeX, kEntryMidY});
    Image* gage = K::Bar(wrap, kGauge, 5, K::kMint);
    K::Art("Star", wrap, "icon_star", {50, 50}, {-kGauge.x / 2 - 10, 2});
    item->o_GageWrap = wrap;
    item->o_Gage = gage;

    // The share of S grades above the gauge (and above the gold button that takes its place).
    TextLabel* share = K::Label(K::Node("Share", root, {kGaugeX, kEntryMidY + kShareAbove}), "",
                                26.f, kShare, K::kCoffee, true);
    share->gameObject()->SetActive(false);
    item->o_Share = share;

    // The gold medal for sale once the gauge is full; hidden until then.
    Button* gold = K::PillButton("Btn_Gold", root, {kGaugeX, kEntryMidY}, kGoldSize, K::kButter,
                                 kKeyGold, "icon_coin", K::kDark);
    Ref<MenuItem> self = item;
    gold->onClick = [self] {
        if (MenuItem* i = self.Get()) i->AskPurchase();
    };
    gold->gameObject()->SetActive(false);
    item->o_Btn = gold->gameObject();

    GameObject* medal = K::Node("Medal", root, {kMedalX, kEntryMidY});
    item->o_Medal = K::Picture(medal, ShopArt::Medal(ShopArt::kNoMedal), {kMedal, kMedal});

    // The lock over a drink not bought yet: it dims the entry and takes its presses.
    GameObject* lock = K::Node("Lock", root, {kEntry.x / 2, kEntryMidY});
    K::Flat(lock, kEntry, Color{K::kDark.r, K::kDark.g, K::kDark.b, 0.42f}, 36.f, true);
    K::Art("Icon", lock, "locked_small", {80, 120}, {kMedalX - kEntry.x / 2, 0});
    lock->SetActive(false);
    item->o_Lock = lock;
    return root;
}

}  // namespace

GameObject* BuildMenuBook(GameObject* canvas, const std::vector<std::shared_ptr<Sprite>>& drinks) {
    World::Current()->RegisterTemplate("Prefabs/ItemCoffee", BuildEntry);

    GameObject* book = K::Node("MenuBook", canvas, kBookAt);
    auto* mngr = book->AddComponent<MenuMngr>();
    mngr->pictures = drinks;
    mngr->medals = {ShopArt::Medal(0), ShopArt::Medal(1), ShopArt::Medal(2)};

    K::Card(book, kBookSize, 60.f, K::kPaper, K::kDark);
    K::Flat(K::Node("Band", book, {0, kBandY}), {kBookSize.x - 16, 120}, K::kButter, 52);
    K::Art("Icon", book, "icon_book", {90, 90}, {-260, kBandY});
    K::KeyLabel(K::Node("Title", book, {20, kBandY}), kKeyBook, 56.f, {500, 90}, K::kDark, true);

    // One list per category; panel k stands in list k's content.
    K::Flat(K::Node("ListBack", book, kListAt), {kListSize.x + 20, kListSize.y + 20}, K::kCream,
            40);
    std::vector<GameSceneTabs::Tab> tabs;
    for (std::size_t k = 0; k < MenuMngr::kPanels; ++k) {
        GameObject* listGo = K::Node(std::string("List_") + std::to_string(k), book, kListAt);
        auto* list = listGo->AddComponent<ScrollView>();
        list->size = kListSize;
        GameObject* content = K::Node("Content", listGo);
        list->content = content;
        GameObject* panel = K::Node("Panel_" + std::to_string(k), content);
        K::Flat(panel, {kEntry.x, 0}, Color::Clear(), 0);
        mngr->o_MenuPanels[k] = panel;
        mngr->o_Lists[k] = list;
        tabs.push_back({kPageNames[k], kPageKeys[k], listGo});
    }
    GameSceneTabs::Build(book, "Tabs", {-kListSize.x / 2 + kTabSize.x / 2, kTabsY}, kTabSize,
                         kTabStep, tabs);

    Button* close =
        K::RoundButton("Btn_BookClose", book, {kBookSize.x / 2 - 70, kBookSize.y / 2 - 70},
                       kCloseButton, "icon_close", K::kLatte);
    close->gameObject()->AddComponent<BtnClose>()->pannel = book;
    book->SetActive(false);
    return book;
}
