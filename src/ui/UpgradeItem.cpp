/*
 * Takes a shop entry from the button press to the saved purchase. Purchase() checks the lock and
 * the money, picks a branch by id range, and lets that branch change the save and the entry's
 * look. A branch that refuses ends the purchase before anything is charged; otherwise the price is
 * deducted and the save written once. SetText() has to come first, because it stores the id and
 * price that Purchase() and Update() work from.
 */
#include "ui/UpgradeItem.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "data/DataReader.h"
#include "data/SaveData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "service/GameMngr.h"
#include "ui/AlertMngr.h"
#include "ui/DrinkRequirements.h"
#include "ui/LangMngr.h"
#include "ui/SoundMngr.h"
#include "ui/UIMngr.h"

namespace {

constexpr int kNoMoneyKey = 403;
constexpr int kNoFridgeKey = 404;
constexpr const char* kDrinkPrefix = "item_";

}  // namespace

std::int32_t UpgradeItem::ToolLevel(const SaveData& save, std::int32_t tool) {
    const std::int32_t* level = save.toolDic.Find(tool);
    return level ? *level : 1;
}

bool UpgradeItem::Holds(const std::vector<std::int32_t>& list, std::int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The id and price are stored even when a label is gone, so the purchase rules don't depend on the
// display.
void UpgradeItem::SetText(const std::string& name, std::int32_t cost, std::int32_t entryId) {
    if (TextLabel* t = title.Get()) t->SetText(name);
    if (TextLabel* p = price.Get()) p->SetText(std::to_string(cost));
    id = entryId;
    iPrice = cost;
}

void UpgradeItem::SetImage(std::shared_ptr<Sprite> sprite) {
    if (Image* picture = image.Get()) picture->sprite = std::move(sprite);
}

void UpgradeItem::SetImage(std::shared_ptr<Sprite> sprite, int width, int height) {
    if (Image* picture = image.Get()) {
        picture->sprite = std::move(sprite);
        picture->size = {static_cast<float>(width), static_cast<float>(height)};
    }
}

void UpgradeItem::SetPurchase(bool playSound) {
    if (GameObject* b = btn.Get()) b->SetActive(false);
    if (GameObject* c = com.Get()) c->SetActive(true);
    if (playSound) SoundMngr::Play(Sound::PURCHASE);
}

// `g` is the level just reached and must be at least 1, since `g - 1` is cast to an unsigned
// index. Level 2 gives a price of 2 * 500 = 1000 and fills the star at index 1.
void UpgradeItem::SetUpgrade(std::int32_t g) {
    // 1. The next purchase charges the price shown.
    iPrice = g * kPricePerLevel;
    if (TextLabel* p = price.Get()) p->SetText(UIMngr::FormatMoney(iPrice));

    // 2.
    if (GameObject* line = go().Find("SubTxt"))
        if (auto* label = line->GetComponent<TextLabel>()) label->SetText(LangMngr::Get(key + 1));

    // 3.
    if (GameObject* stars = go().Find("Stars"))
        if (GameObject* s = stars->child(static_cast<std::size_t>(g - 1)))
            if (auto* picture = s->GetComponent<Image>()) picture->sprite = star;

    // 4.
    SoundMngr::Play(Sound::PURCHASE);
}

void UpgradeItem::Update() {
    // Only a change touches the look, so a still shop costs nothing to draw.
    const int poor = DataReader::GetData().money < iPrice ? 1 : 0;
    // m_poorShown starts at -1, which matches neither 0 nor 1, so the first frame always sets the
    // look.
    if (poor == m_poorShown) return;
    m_poorShown = poor;
    if (GameObject* look = o_Poor.Get()) look->SetActive(poor == 1);
}

void UpgradeItem::Purchase() {
    // A drink that may not be bought yet: its button does nothing while the lock shows.
    if (GameObject* lock = locked.Get(); lock && lock->activeSelf()) return;

    // 1.
    SoundMngr::Play(Sound::CMM);

    // 2. What the player pressed for is the price shown now; an upgrade below raises it for
    // the next purchase only.
    SaveData& save = DataReader::GetData();
    // Copied before the branches run because SetUpgrade() overwrites iPrice: a tool bought at 500
    // that reaches level 2 has iPrice 1000 by step 4, yet 500 is deducted.
    const std::int32_t charged = iPrice;
    // Money equal to the price is enough and leaves 0.
    if (save.money < charged) {
        AlertMngr::Error(kNoMoneyKey);
        return;
    }

    // 3.
    if (id >= 1 && id <= kLastIngredient) {
        if (!BuyIngredient()) return;
    } else if (id == kFridge || id == kBlender ||
               (id >= kFirstLevelledTool && id <= kLastLevelledTool)) {
        BuyTool();
    } else if (id >= kFirstDeco && id <= kLastDeco) {
        BuyDeco();
    } else if (id >= kFirstDrink && id <= kLastDrink) {
        if (!BuyDrink()) return;
    } else {
        // Ids in the gaps between the ranges, such as 41 to 99 or 105 to 199, and the default id 0
        // end here uncharged.
        Log::Warning("UpgradeItem: nothing is sold under id " + std::to_string(id));
        return;
    }

    // 4.
    save.money -= charged;
    // Saving after the deduction puts the goods and the charge in the same write.
    DataReader::Save();
    if (UIMngr* ui = UIMngr::Instance()) ui->SetMoney();
}

bool UpgradeItem::BuyIngredient() {
    SaveData& save = DataReader::GetData();
    // Fruits (ids up to 13) need the fridge. Owning it means level 3, as BuyTool() stores it,
    // while a fridge the save lacks reads as level 1 and refuses the sale.
    if (id <= kLastFruit && ToolLevel(save, kFridge) < kMaxLevel) {
        AlertMngr::Error(kNoFridgeKey);
        return false;
    }
    if (!Holds(save.ingrList, id)) save.ingrList.push_back(id);
    SetPurchase(true);
    return true;
}

void UpgradeItem::BuyTool() {
    SaveData& save = DataReader::GetData();
    if (id == kFridge || id == kBlender) {
        // These two have no steps between: one purchase takes them straight to the top level,
        // which is what BuyIngredient() tests for.
        save.toolDic.Set(id, kMaxLevel);
        SetPurchase(true);
        return;
    }
    const std::int32_t level = ToolLevel(save, id) + 1;
    save.toolDic.Set(id, level);
    SetUpgrade(level);
    // A levelled tool the save lacks goes from 1 to 2, then to 3, where the buy button gives way
    // to the bought look.
    if (level >= kMaxLevel) {
        SetPurchase(true);
        if (GameObject* line = go().Find("SubTxt")) World::Current()->Destroy(line);
    }
}

void UpgradeItem::BuyDeco() {
    SaveData& save = DataReader::GetData();
    if (!Holds(save.decoList, id)) save.decoList.push_back(id);
    SetPurchase(true);
    if (GameObject* line = go().Find("SubTxt")) World::Current()->Destroy(line);
    // The café shows it at once.
    if (UIMngr* ui = UIMngr::Instance()) ui->SetDeco();
}

// Both refusals come before the first change to the save or the next entry's lock, so a false
// return leaves nothing to undo.
bool UpgradeItem::BuyDrink() {
    SaveData& save = DataReader::GetData();
    const Coffee* drink = GameMngr::g_Menu.Find(id);
    if (!drink) {
        Log::Error("UpgradeItem: drink " + std::to_string(id) + " is not in the menu");
        return false;
    }
    // The free-choice drink asks for nothing; every other one for what its recipe needs.
    if (id != kFreeChoice) {
        // An empty text means no requirement is unmet; otherwise the same text becomes the alert.
        const std::string lines = DrinkRequirements::Lines(*drink, save);
        if (!lines.empty()) {
            if (AlertMngr* alerts = AlertMngr::Instance())
                alerts->ShowAlert2(DrinkRequirements::Message(lines), Alert::ERROR);
            return false;
        }
    }
    // Every drink bought opens the next one; after the last there is none.
    if (GameObject* next = NextDrinkEntry())
        if (GameObject* lock = next->Find("Lock")) lock->SetActive(false);
    save.AddWeight(id, kBoughtWeight);
    save.AddCnt(id);
    if (!Holds(save.coffeeList, id)) save.coffeeList.push_back(id);
    SetPurchase(true);
    return true;
}

// Works from the object's name: "item_7" gives 7, and "item_8" is looked up under the same parent.
// Null only means that no lock is opened; the purchase still goes through.
GameObject* UpgradeItem::NextDrinkEntry() const {
    const std::string& name = go().name;
    const std::size_t prefix = std::char_traits<char>::length(kDrinkPrefix);
    if (name.rfind(kDrinkPrefix, 0) != 0) return nullptr;
    int a = 0;
    const char* begin = name.data() + prefix;
    const char* end = name.data() + name.size();
    const auto [rest, error] = std::from_chars(begin, end, a);
    // The whole rest of the name must be a number: "item_" has no digits, "item_7b" leaves a
    // letter over, and a value too large for int sets an error.
    if (error != std::errc() || rest != end) return nullptr;
    GameObject* list = go().parent();
    return list ? list->Find(kDrinkPrefix + std::to_string(a + 1)) : nullptr;
}
