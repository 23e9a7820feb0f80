// The upgrade shop in canvas units: a card with four tabs (ingredients, drinks, tools,
// decorations), each over a scrolling grid of entries, and the templates the shop copies: an
// entry card, a row of three stars and the small line under an entry.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "scenes/GameSceneArt.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/GameSceneKit.h"
#include "scenes/GameSceneTabs.h"
#include "scenes/ShopArt.h"
#include "ui/UpgradeController.h"
#include "ui/UpgradeItem.h"

namespace {

using K = GameSceneKit;

constexpr Vec2 kShopAt{0, 25};
constexpr Vec2 kShopSize{1600, 800};
constexpr float kBandY = kShopSize.y / 2 - 70;
constexpr float kTitleIcon = 90.f, kTitleGap = 36.f, kTitleBox = 1100.f;
constexpr Vec2 kTabSize{340, 76};
constexpr float kTabStep = 366.f;
constexpr float kTabsY = 228.f;
constexpr Vec2 kListAt{0, -102};
constexpr Vec2 kListSize{1480, 540};
constexpr int kColumns = 5;
constexpr Vec2 kCell{292, 400};

// One entry card; its upper-left corner is its origin. Down the card: the picture on its tile,
// the name and the tool's line with two caption lines each, the price row.
constexpr Vec2 kCard{280, 388};
constexpr float kMidX = kCard.x / 2;
constexpr float kPictureY = -100.f;
constexpr Vec2 kTile{kCard.x - 36, 150};
constexpr float kPictureScale = 0.5f;
constexpr Vec2 kDefaultPicture{240, 240};
constexpr Vec2 kTextBox{kCard.x - 24, 72};
// The tool's line runs nearly to the card's edges: a Japanese line breaks only after its
// punctuation, and two lines must hold each level's words.
constexpr Vec2 kLineBox{kCard.x - 10, 72};
constexpr float kTitleY = -212.f, kSubY = -284.f, kRowY = -352.f;
constexpr Vec2 kButton{128, 56};
constexpr float kButtonX = 206.f;
// The lock's picture (2 : 3) fits inside a drink's picture, drawn at 100 x 115.
constexpr Vec2 kLockIcon{64, 96};
constexpr Color kPoorFill = Color::FromBytes(226, 214, 200);
constexpr Color kPoorText = Color::FromBytes(150, 128, 110);

constexpr int kKeyShop = 210;
constexpr int kKeyBuy = 603;
constexpr int kKeyOwned = 604;
constexpr std::int32_t kTabKeys[] = {211, 600, 601, 602};
constexpr const char* kTabNames[] = {"Toggle", "Toggle_Menu", "Toggle_Tool", "Toggle_Deco"};

GameObject* BuildItem(GameObject* parent) {
    GameObject* root = K::Node("ShopItem", parent);
    auto* item = root->AddComponent<UpgradeItem>();
    K::Card(K::Node("Card", root, {kMidX, -kCard.y / 2}), kCard, 34.f, K::kPaper, K::kLatte);
    K::Flat(K::Node("Tile", root, {kMidX, kPictureY}), kTile, K::kCream, 26);

    // The picture; its size is set in interface units and drawn at half of them.
    GameObject* picture = K::Node("Picture", root, {kMidX, kPictureY});
    picture->SetLocalScale({kPictureScale, kPictureScale, 1});
    Image* image = K::Picture(K::Node("Img", picture), nullptr, kDefaultPicture);
    image->preserveAspect = true;
    item->image = image;

    item->title =
        K::Label(K::Node("Title", root, {kMidX, kTitleY}), "", 28.f, kTextBox, K::kDark, true);

    // The price with its coin, and beside it the buy button or the completion mark.
    GameObject* price = K::Node("Price", root, {20, kRowY});
    K::Art("Coin", price, "icon_coin", {36, 36}, {18, 0});
    item->price = K::Label(K::Node("Value", price, {80, 2}), "0", 28.f, {90, 44}, K::kCoffee, true,
                           TextAlignment::MiddleLeft);
    Button* buy =
        K::PillButton("Btn_Buy", root, {kButtonX, kRowY}, kButton, K::kMint, kKeyBuy, {}, K::kDark);
    Ref<UpgradeItem> self = item;
    buy->onClick = [self] {
        if (UpgradeItem* i = self.Get()) i->Purchase();
    };
    item->btn = buy->gameObject();
    GameObject* com = K::Node("Com", root, {kButtonX, kRowY});
    K::Flat(com, kButton, K::kMintDark, kButton.y / 2);
    K::Art("Check", com, "icon_check", {34, 34}, {-kButton.x / 2 + 26, 2});
    K::KeyLabel(K::Node("Text", com, {14, 2}), kKeyOwned, 22.f, {kButton.x - 44, kButton.y - 12},
                Color::White(), true);
    com->SetActive(false);
    item->com = com;

    // A buy button the money does not reach: greyed over, though a press still says why.
    GameObject* poor = K::Node("Poor", buy->gameObject());
    K::Flat(poor, kButton, kPoorFill, kButton.y / 2);
    K::KeyLabel(K::Node("Text", poor, {0, 2}), kKeyBuy, 24.f, {kButton.x - 20, kButton.y - 12},
                kPoorText, true);
    poor->SetActive(false);
    item->o_Poor = poor;

    // The lock over a drink that cannot be bought yet: a veil that takes the card's presses,
    // and the lock on the picture, clear of the name below it.
    GameObject* lock = K::Node("Lock", root, {kMidX, -kCard.y / 2});
    K::Flat(lock, kCard, Color{K::kDark.r, K::kDark.g, K::kDark.b, 0.35f}, 34.f, true);
    K::Art("Icon", lock, "locked_small", kLockIcon, {0, kPictureY + kCard.y / 2});
    lock->SetActive(false);
    item->locked = lock;
    return root;
}

GameObject* BuildStars(GameObject* parent) {
    GameObject* row = K::Node("Stars", parent, {kMidX, -30});
    const std::shared_ptr<Sprite> empty = ShopArt::Star(false);
    for (int i = 0; i < 3; ++i)
        K::Picture(
            K::Node("Star_" + std::to_string(i), row, {-44.f + 44.f * static_cast<float>(i), 0}),
            empty, {40, 40});
    return row;
}

GameObject* BuildSubTxt(GameObject* parent) {
    GameObject* line = K::Node("SubTxt", parent, {kMidX, kSubY});
    K::Label(line, "", 20.f, kLineBox, K::kCoffee);
    return line;
}

ScrollView* List(GameObject* shop, std::size_t k, Ref<GameObject>& content) {
    GameObject* go = K::Node(std::string("List_") + std::to_string(k), shop, kListAt);
    auto* list = go->AddComponent<ScrollView>();
    list->size = kListSize;
    GameObject* c = K::Node("Content", go);
    list->content = c;
    content = c;
    return list;
}

}  // namespace

GameObject* BuildShop(GameObject* canvas, const std::vector<std::shared_ptr<Sprite>>& drinks) {
    World& world = *World::Current();
    world.RegisterTemplate("Prefabs/ShopItem", BuildItem);
    world.RegisterTemplate("Prefabs/ShopStars", BuildStars);
    world.RegisterTemplate("Prefabs/ShopSubTxt", BuildSubTxt);

    GameObject* shop = K::Node("Upgrade", canvas, kShopAt);
    K::Card(shop, kShopSize, 60.f, K::kPaper, K::kDark);
    K::Flat(K::Node("Band", shop, {0, kBandY}), {kShopSize.x - 16, 120}, K::kRose, 52);
    // The title and its icon side by side, centred together on the band, however long the
    // title is in the chosen language.
    TextLabel* title = K::KeyLabel(K::Node("Title", shop, {0, kBandY}), kKeyShop, 56.f,
                                   {kTitleBox, 90}, K::kDark, true);
    const float words = std::min(title->PreferredSize().x, kTitleBox);
    const float left = -(kTitleIcon + kTitleGap + words) / 2;
    K::Art("Icon", shop, "icon_shop", {kTitleIcon, kTitleIcon}, {left + kTitleIcon / 2, kBandY});
    title->gameObject()->SetLocalPosition({left + kTitleIcon + kTitleGap + words / 2, kBandY, 0});
    // A little room to spare, so rounding never wraps the line it was measured as.
    title->size.x = words + 8;
    K::Flat(K::Node("ListBack", shop, kListAt), {kListSize.x + 20, kListSize.y + 20}, K::kCream,
            40);

    // The controller builds the lists the first time the shop shows.
    auto* upgrade = shop->AddComponent<UpgradeController>();
    upgrade->columns = kColumns;
    upgrade->cell = kCell;
    upgrade->star = ShopArt::Star(true);
    std::array<Ref<GameObject>*, 4> contents = {&upgrade->content_Ingr, &upgrade->content_Menu,
                                                &upgrade->content_Tool, &upgrade->content_Deco};
    std::vector<GameSceneTabs::Tab> tabs;
    for (std::size_t k = 0; k < contents.size(); ++k) {
        ScrollView* list = List(shop, k, *contents[k]);
        upgrade->lists[k] = list;
        tabs.push_back({kTabNames[k], kTabKeys[k], list->gameObject()});
    }
    GameSceneTabs::Build(shop, "Tab", {-kListSize.x / 2 + kTabSize.x / 2, kTabsY}, kTabSize,
                         kTabStep, tabs);

    // The pictures: each ingredient and tool drawn from what it is, the drinks from their
    // recipes, the decorations as the café shows them.
    for (std::int32_t id : UpgradeController::kIngrIds) {
        std::vector<std::shared_ptr<Sprite>>& sheet = id <= 13   ? upgrade->fruits
                                                      : id <= 21 ? upgrade->syrups
                                                      : id <= 29 ? upgrade->powders
                                                                 : upgrade->toppings;
        sheet.push_back(ShopArt::Ingredient(id));
    }
    upgrade->coffees = drinks;
    for (int i = 0; i < UpgradeController::kToolCount; ++i)
        upgrade->tools.push_back(ShopArt::Tool(i));
    for (int j = 0; j < UpgradeController::kDecoCount; ++j)
        upgrade->decos.push_back(ShopArt::Decoration(200 + j));

    shop->SetActive(false);
    return shop;
}
