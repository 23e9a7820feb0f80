/*
 * Sets up a new player's progress, maintains the order weights and writes the save out as JSON. An
 * item made both hot and iced has two weight keys, the second kIcedOffset above its number.
 * AddWeight enters an item's keys, and SetWeightDic raises the weights of the keys other than the
 * one given. The forms without a menu argument use the catalog linked by SetMenu and throw
 * out_of_range while there is none.
 */
#include "data/SaveData.h"

#include "data/Catalog.h"
#include "data/Ingredients.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <stdexcept>

void SaveData::Init() {
    isClear = false;
    day = 1;
    money = 0;
    coffeeList.assign(std::begin(Catalog::kStarterNos), std::end(Catalog::kStarterNos));
    ingrList = {static_cast<std::int32_t>(Ingredients::TOPPING_WHIPPING)};
    decoList.clear();
    cntDic.Clear();
    for (std::int32_t no : coffeeList) cntDic.Add(no, 0);
    weightDic.Clear();
    for (std::int32_t no : Catalog::kStarterNos) weightDic.Add(no, 10.0);
    // Of the starters, this one alone gets an iced key.
    weightDic.Add(Catalog::kStarterWithIced + kIcedOffset, 10.0);
    toolDic.Clear();
    for (std::int32_t id = kFirstTool; id <= kLastTool; ++id) toolDic.Add(id, 1);
}

bool SaveData::AddCnt(std::int32_t no) {
    if (cntDic.Add(no, 0)) return true;
    Log::Warning("SaveData: menu " + std::to_string(no) + " already has a serve count");
    return false;
}

bool SaveData::AddWeight(std::int32_t no) {
    return AddWeight(no, 0.0);
}

bool SaveData::AddWeight(std::int32_t no, double _w) {
    return AddWeight(no, _w, Menu());
}

// A `_w` of 0 asks for the catalog's weight, so a caller cannot request zero itself.
bool SaveData::AddWeight(std::int32_t no, double _w, const CatalogMap<std::int32_t, Coffee>& menu) {
    const Coffee& item = menu.At(no);
    // The catalog's weight is single precision; it is rounded as the double it widens to.
    if (_w == 0) _w = static_cast<double>(item.weight);
    const double w = RoundWeight(_w);
    if (!weightDic.Add(no, w)) {
        Log::Warning("SaveData: weight key " + std::to_string(no) + " already exists");
        return false;
    }
    // An item made in one form only has a single key, its plain number, even when that form is
    // iced.
    if (item.HasHot() && item.HasIce() && !weightDic.Add(no + kIcedOffset, w)) {
        Log::Warning("SaveData: weight key " + std::to_string(no + kIcedOffset) +
                     " already exists");
        return false;
    }
    return true;
}

void SaveData::SetWeightDic(std::int32_t no) {
    SetWeightDic(no, Menu());
}

void SaveData::SetWeightDic(std::int32_t no, const CatalogMap<std::int32_t, Coffee>& menu) {
    for (std::int32_t key : weightDic.Keys()) {
        // Just the exact key is left out: the same item's other form, hot or iced, still gains
        // weight.
        if (key == no) continue;
        // A hundreds digit of 1 marks an iced key: 1103 / 100 is 11 and 11 % 10 is 1, so the
        // offset comes off before the catalog lookup.
        const std::int32_t item = (key / 100) % 10 == 1 ? key - kIcedOffset : key;
        // An item the catalog no longer lists keeps its weight: it is not ordered meanwhile, and
        // the save keeps it whole for a catalog that lists it again.
        if (const Coffee* coffee = menu.Find(item))
            weightDic.At(key) += RoundWeight(static_cast<double>(coffee->weight));
    }
}

void SaveData::PrintWeightDic() const {
    for (const auto& [key, value] : weightDic) {
        char line[96];
        std::snprintf(line, sizeof line, "Key = %d, Value = %.15g", key, value);
        Log::Info(line);
    }
}

std::string SaveData::ToString() const {
    auto lists = [](const auto& dic) {
        nlohmann::ordered_json j;
        j["keys"] = nlohmann::json::array();
        j["values"] = nlohmann::json::array();
        for (const auto& [k, v] : dic) {
            j["keys"].push_back(k);
            j["values"].push_back(v);
        }
        return j;
    };
    // ordered_json keeps members in the order they are inserted, so these assignments fix the
    // layout of the text.
    nlohmann::ordered_json j;
    j["day"] = day;
    j["money"] = money;
    j["coffeeList"] = coffeeList;
    j["ingrList"] = ingrList;
    j["decoList"] = decoList;
    j["weightDic"] = lists(weightDic);
    j["toolDic"] = lists(toolDic);
    j["cntDic"] = lists(cntDic);
    j["isClear"] = isClear;
    return j.dump();
}

double SaveData::RoundWeight(double w) {
    // Past 1e16 every double is already whole; scaling it could only overflow.
    if (!(std::fabs(w) < 1e16)) return w;
    // In the default rounding mode a tie goes to the even neighbour: 0.125 becomes 12.5, then 12,
    // then 0.12.
    return std::nearbyint(w * 100.0) / 100.0;
}

// The pointer alone is kept, so the catalog must outlive its use here.
void SaveData::SetMenu(const CatalogMap<std::int32_t, Coffee>* menu) {
    s_menu = menu;
}

const CatalogMap<std::int32_t, Coffee>& SaveData::Menu() {
    if (s_menu == nullptr) throw std::out_of_range("SaveData: no catalog linked for the weights");
    return *s_menu;
}
