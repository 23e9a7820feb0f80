/*
 * Fills the shop's four scrolling lists, for ingredients, drinks, tools and decorations, from the
 * catalog and the save. Start takes the address of the save before it runs the four fillers,
 * because they read it through that pointer. A filler makes its entries through AddItem, which
 * places them on a grid by running number, then gives each one its text, price, id and picture and
 * calls SetPurchase(false) on what the save already holds. It ends with SizeList, which fits the
 * scrolled area to the number of entries.
 */
#include "ui/UpgradeController.h"

#include <algorithm>
#include <string>

#include "data/DataReader.h"
#include "data/SaveData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "service/GameMngr.h"
#include "ui/LangMngr.h"
#include "ui/UpgradeItem.h"

namespace {

// Picture sizes of the entries, in interface units.
constexpr int kSyrupW = 125, kSyrupH = 280;
constexpr int kDrinkW = 200, kDrinkH = 230;
constexpr int kToolW = 300, kToolH = 240;
constexpr int kDecoSide = 260;
// The last id of each ingredient group: the picture counter starts again after it.
constexpr std::int32_t kLastFruit = 13, kLastSyrup = 21, kLastPowder = 29;
constexpr float kListPadding = 10.f;

// An index past the end of the sheet gives a null sprite instead of reading outside the vector.
std::shared_ptr<Sprite> At(const std::vector<std::shared_ptr<Sprite>>& sheet, std::size_t i) {
    return i < sheet.size() ? sheet[i] : nullptr;
}

}  // namespace

void UpgradeController::Start() {
    data = &DataReader::GetData();
    SetIngr();
    SetCoffee();
    SetTools();
    SetDecos();
}

GameObject* UpgradeController::AddItem(GameObject* content, int n, const std::string& name) {
    if (!content) return nullptr;
    GameObject* entry = World::Current()->Instantiate(p_Item, content);
    if (!entry) {
        Log::Error("UpgradeController: no entry template \"" + p_Item + "\"");
        return nullptr;
    }
    entry->name = name;
    // Rows fill from left to right: with 3 columns, entry 4 lands in column 1 of row 1. Further
    // rows go down, hence the negative y.
    const int column = n % columns, row = n / columns;
    entry->SetLocalPosition({kListPadding + cell.x * static_cast<float>(column),
                             -kListPadding - cell.y * static_cast<float>(row), 0});
    return entry;
}

void UpgradeController::SizeList(std::size_t list, int entries) {
    ScrollView* view = lists[list].Get();
    if (!view) return;
    // Rounds up, so a part-filled last row still counts: 7 entries in 3 columns give (7 + 2) / 3 =
    // 3 rows. The padding is added twice, for top and bottom.
    const int rows = (entries + columns - 1) / columns;
    view->SetContentSize({view->size.x, cell.y * static_cast<float>(rows) + 2 * kListPadding});
}

void UpgradeController::SetIngr() {
    std::size_t counter = 0;
    int n = 0;
    for (std::int32_t id : kIngrIds) {
        // The number advances even when no entry could be made, so the later ones keep their grid
        // places.
        GameObject* entry = AddItem(content_Ingr.Get(), n++, "Ingr_" + std::to_string(id));
        auto* item = entry ? entry->GetComponent<UpgradeItem>() : nullptr;
        if (!item) continue;
        const Ingredient2* ingr = GameMngr::g_Ingredient.Find(id);
        // An id the catalog doesn't know still gets an entry, captioned with its number, such as
        // "#15", and priced 0.
        item->SetText(ingr ? ingr->GetName() : "#" + std::to_string(id), ingr ? ingr->unlock : 0,
                      id);
        if (UpgradeItem::Holds(data->ingrList, id)) item->SetPurchase(false);
        if (id <= kLastFruit)
            item->SetImage(At(fruits, counter));
        else if (id <= kLastSyrup)
            item->SetImage(At(syrups, counter), kSyrupW, kSyrupH);
        else if (id <= kLastPowder)
            item->SetImage(At(powders, counter));
        else
            item->SetImage(At(toppings, counter));
        ++counter;
        // Each group has its own sheet, so the entry after id 13 takes picture 0 of the next one.
        if (id == kLastFruit || id == kLastSyrup || id == kLastPowder) counter = 0;
    }
    SizeList(0, n);
}

void UpgradeController::SetCoffee() {
    // One drink beyond the number owned is open: with 3 owned, positions 0 to 3 are open and the
    // lock shows from position 4 on.
    const std::size_t open = data->coffeeList.size() + 1;
    std::size_t i = 0;
    // The menu's own order sets an entry's place, its name and its picture, so the coffees sheet
    // must follow that order; the purchase id is the drink's number.
    for (const auto& [no, coffee] : GameMngr::g_Menu) {
        GameObject* entry =
            AddItem(content_Menu.Get(), static_cast<int>(i), "item_" + std::to_string(i));
        if (auto* item = entry ? entry->GetComponent<UpgradeItem>() : nullptr) {
            item->SetText(coffee.GetName(), coffee.price, coffee.no);
            item->SetImage(At(coffees, i), kDrinkW, kDrinkH);
            if (i >= open)
                if (GameObject* lock = item->locked.Get()) lock->SetActive(true);
            if (UpgradeItem::Holds(data->coffeeList, no)) item->SetPurchase(false);
        }
        ++i;
    }
    SizeList(1, static_cast<int>(i));
}

void UpgradeController::SetTools() {
    for (int i = 0; i < kToolCount; ++i) {
        const std::int32_t t = UpgradeItem::kFridge + i;
        const std::int32_t level = UpgradeItem::ToolLevel(*data, t);
        // 1.
        GameObject* entry = AddItem(content_Tool.Get(), i, "Tool_" + std::to_string(t));
        auto* item = entry ? entry->GetComponent<UpgradeItem>() : nullptr;
        if (!item) continue;

        // 2. The tools that rise in steps show their level as stars and a line.
        if (t >= UpgradeItem::kFirstLevelledTool) {
            if (level <= 2) {
                // Two lines of text per tool, picked by level: i = 3 at level 2 gives an offset of
                // 2 * 1 + 2 = 4. Above level 2 there is no line and no key is set.
                const std::int32_t lineKey = kFirstToolLineKey + 2 * (i - 2) + level;
                if (GameObject* line = World::Current()->Instantiate(p_SubTxt, entry)) {
                    line->name = "SubTxt";
                    if (auto* label = line->GetComponent<TextLabel>())
                        label->SetText(LangMngr::Get(lineKey));
                }
                item->SetKey(lineKey);
            }
            if (GameObject* stars = World::Current()->Instantiate(p_Starts, entry)) {
                stars->name = "Stars";
                // Capped at kMaxLevel, so a higher stored level lights no more stars than that.
                for (std::int32_t s = 0; s < std::min(level, UpgradeItem::kMaxLevel); ++s)
                    if (GameObject* one = stars->child(static_cast<std::size_t>(s)))
                        if (auto* picture = one->GetComponent<Image>()) picture->sprite = star;
            }
        }

        // 3.
        item->SetText(LangMngr::Get(kFirstToolKey + i), level * UpgradeItem::kPricePerLevel, t);
        item->SetImage(At(tools, static_cast<std::size_t>(i)), kToolW, kToolH);
        item->SetStar(star);

        // 4.
        if (level >= UpgradeItem::kMaxLevel) item->SetPurchase(false);
    }
    SizeList(2, kToolCount);
}

void UpgradeController::SetDecos() {
    for (int j = 0; j < kDecoCount; ++j) {
        const std::int32_t id = UpgradeItem::kFirstDeco + j;
        GameObject* entry = AddItem(content_Deco.Get(), j, "Deco_" + std::to_string(id));
        auto* item = entry ? entry->GetComponent<UpgradeItem>() : nullptr;
        if (!item) continue;
        item->SetText(LangMngr::Get(kFirstDecoKey + j), DecoPrice(j), id);
        item->SetImage(At(decos, static_cast<std::size_t>(j)), kDecoSide, kDecoSide);
        if (UpgradeItem::Holds(data->decoList, id)) {
            // Only a decoration not yet owned gets the extra line of text below.
            item->SetPurchase(false);
        } else if (GameObject* line = World::Current()->Instantiate(p_SubTxt, entry)) {
            line->name = "SubTxt";
            if (auto* label = line->GetComponent<TextLabel>())
                label->SetText(LangMngr::Get(kNotOwnedKey));
        }
    }
    SizeList(3, kDecoCount);
}
