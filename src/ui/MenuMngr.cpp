/*
 * Builds the menu book's entries, keeps them current and opens or closes the book. SetMenuUI walks
 * the whole catalog, creates the entries on the first build or finds them by name later, has each
 * MenuItem show lock and progress, then sizes and places the panels. The static map filled by that
 * first build is how UpdateGage and ShowShares reach the entries; before it they do nothing.
 * Enabling the book reloads the shares.
 */
#include "ui/MenuMngr.h"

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
#include "ui/MenuItem.h"
#include "ui/ServeTally.h"
#include "ui/SettingController.h"

namespace {

constexpr const char* kHotDot = "ff0000";
constexpr const char* kIceDot = "0000ff";
// Room above the first entry and below the last one of a list.
constexpr float kListPadding = 10.f;

TextLabel* LabelAt(GameObject* entry, const char* path) {
    GameObject* go = entry ? entry->Find(path) : nullptr;
    return go ? go->GetComponent<TextLabel>() : nullptr;
}

}  // namespace

void MenuMngr::Awake() {
    if (instance && instance != this && instance->Alive()) {
        World::Current()->Destroy(gameObject());
        return;
    }
    instance = this;
    // The map is static, so entries of an earlier scene could still stand in it.
    menus.clear();
}

void MenuMngr::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    menus.clear();
}

// A code the ingredient table lacks is written as its number: a known name and an unknown 99 give
// "Name + #99" after the dot.
std::string MenuMngr::SetRecipe(const std::vector<Ingredients>& list, bool isHot) {
    if (list.empty()) return "";
    std::string line = std::string("<color='#") + (isHot ? kHotDot : kIceDot) + "'>●</color> ";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) line += " + ";
        const auto code = static_cast<std::int32_t>(ToInt(list[i]));
        if (const Ingredient2* ingr = GameMngr::g_Ingredient.Find(code))
            line += ingr->GetName();
        else
            line += "#" + std::to_string(code);
    }
    return line;
}

void MenuMngr::SetMenuUI() {
    // 1.
    std::array<int, kPanels> counts{};
    std::array<int, kPanels> firsts{-1, -1, -1, -1};
    GameObject* firstPanel = o_MenuPanels[0].Get();
    // Taken once before the loop, since the first entry added to panel 0 would turn it false.
    // Without a panel 0 nothing is created.
    const bool first = firstPanel && firstPanel->children().empty();
    const SaveData& save = DataReader::GetData();

    // 2. Every drink of the catalog, with its running index over the whole catalog.
    int i = 0;
    for (const auto& [no, coffee] : GameMngr::g_Menu) {
        // Advances even for a drink skipped below, so that the index keeps matching `pictures`.
        const int index = i++;
        // Integer division: 2005 gives panel 1, while 999 gives -1 and 5000 gives 4, both skipped.
        const int k = no / 1000 - 1;
        if (k < 0 || k >= kPanels) {
            Log::Warning("MenuMngr: drink " + std::to_string(no) + " has no panel");
            continue;
        }
        GameObject* panel = o_MenuPanels[static_cast<std::size_t>(k)].Get();
        if (!panel) continue;
        const auto type = static_cast<std::size_t>(coffee.type);
        // Counted by type but read by panel at the end, so a drink's type must equal its panel
        // index for the height to fit.
        if (type < counts.size()) counts[type] += 1;
        if (firsts[static_cast<std::size_t>(k)] < 0) firsts[static_cast<std::size_t>(k)] = index;

        // 2.2 A new entry on the first build; the panel's own one afterwards.
        GameObject* entry = nullptr;
        if (first) {
            entry = World::Current()->Instantiate(p_ItemCoffee, panel);
            if (!entry) {
                Log::Error("MenuMngr: no entry template \"" + p_ItemCoffee + "\"");
                return;
            }
            entry->SetLocalPosition(
                {kEntryX, kEntryTop - kEntryStep * static_cast<float>(index), 0});
            if (GameObject* img = entry->Find("Image/Img"))
                if (auto* picture = img->GetComponent<Image>())
                    if (static_cast<std::size_t>(index) < pictures.size())
                        picture->sprite = pictures[static_cast<std::size_t>(index)];
            // The name is the key by which later refreshes find the entry again.
            entry->name = std::to_string(no);
            menus[no] = entry;
        } else {
            entry = panel->Find(std::to_string(no));
        }
        if (!entry) continue;

        // 2.3
        const bool owned =
            std::find(save.coffeeList.begin(), save.coffeeList.end(), no) != save.coffeeList.end();
        if (auto* item = entry->GetComponent<MenuItem>()) {
            // Runs before Init, which may hide the gauge that SetLock shows.
            item->SetLock(owned);
            item->Init(no);
        }

        // 2.4-2.5
        if (TextLabel* name = LabelAt(entry, "Txt/Name")) name->SetText(coffee.GetName());
        // A drink made one way only reads one line: an empty second one would take room.
        if (owned)
            if (TextLabel* recipe = LabelAt(entry, "Txt/Recipe")) {
                std::string lines = SetRecipe(coffee.listHot, true);
                const std::string iced = SetRecipe(coffee.listIce, false);
                if (!lines.empty() && !iced.empty()) lines += "\n";
                recipe->SetText(no == kFreeChoice ? "??" : lines + iced);
            }
    }

    // 3. Each panel as tall as its entries, standing so that its first entry meets the top of
    // its list (entries are placed by their index over the whole catalog).
    for (std::size_t j = 0; j < o_MenuPanels.size(); ++j) {
        GameObject* panel = o_MenuPanels[j].Get();
        if (!panel) continue;
        const float height = static_cast<float>(counts[j]) * kEntryStep;
        if (auto* area = panel->GetComponent<Widget>()) area->size.y = height;
        // If a list starts at index 5, firstTop is 465 - 950 = -485 and the panel's y is 475,
        // which puts that entry at -10, the padding below the top. An empty panel is placed as if
        // it started at 0.
        const float firstTop = kEntryTop - kEntryStep * static_cast<float>(std::max(firsts[j], 0));
        panel->SetLocalPosition({-kEntryX + kListPadding, -firstTop - kListPadding, 0});
        // The padding counts twice, above and below: five entries need 950 + 20.
        if (ScrollView* list = o_Lists[j].Get())
            list->SetContentSize({list->size.x, height + 2 * kListPadding});
    }
}

void MenuMngr::UpdateGage(std::int32_t no) {
    auto it = menus.find(no);
    GameObject* entry = it == menus.end() ? nullptr : it->second.Get();
    if (!entry) return;
    if (auto* item = entry->GetComponent<MenuItem>()) item->UpdateGage();
}

void MenuMngr::OnEnable() {
    ShowShares();
}

void MenuMngr::ShowShares() {
    const ServeTally::Counts tally = ServeTally::Load();
    for (const auto& [no, entry] : menus)
        if (GameObject* go = entry.Get())
            if (auto* item = go->GetComponent<MenuItem>()) item->ShowShare(tally);
}

void MenuMngr::Open() {
    if (GameObject* back = SettingController::Backdrop()) back->SetActive(true);
    gameObject()->SetActive(true);
}

void MenuMngr::Close() {
    // A book already closed leaves the backdrop alone, as another popup may be using it.
    if (!gameObject()->activeSelf()) return;
    gameObject()->SetActive(false);
    SettingController::HideBackdrop();
}
