/*
 * Describes the running game as JSON. FillGameState adds keys to the object it is given, asking
 * for each manager's current instance because it may not exist. What does not depend on GameMngr
 * comes first, and without a GameMngr the function stops there. After that point a missing key
 * means there is nothing of that kind now, while null stands for an unset part of something that
 * is there.
 */
#include "app/GameState.h"

#include <optional>
#include <vector>

#include "ads/AdMngr.h"
#include "data/DataReader.h"
#include "data/Ingredient.h"
#include "data/SaveData.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "service/GameMngr.h"
#include "ui/FirstOrderGuide.h"
#include "ui/SoundMngr.h"
#include "ui/TicketRecipe.h"
#include "ui/UIMngr.h"

using nlohmann::json;

namespace {

// Keys are turned into strings because JSON objects allow nothing else; handing the library a map
// with number keys would give a list of pairs. Starting from object() keeps an empty dictionary an
// empty object and not null.
template <typename Dictionary>
json DictionaryJson(const Dictionary& dictionary) {
    json out = json::object();
    for (const auto& [key, value] : dictionary) out[std::to_string(key)] = value;
    return out;
}

// Enumerators go out as their numbers, so renumbering one changes what readers of the state see.
// An empty list stays an empty array and not null.
template <typename Codes>
json CodesJson(const Codes& codes) {
    json out = json::array();
    for (const auto& code : codes) out.push_back(static_cast<int>(code));
    return out;
}

json SaveJson(const SaveData& d) {
    return {{"day", d.day},
            {"money", d.money},
            {"coffeeList", d.coffeeList},
            {"ingrList", d.ingrList},
            {"decoList", d.decoList},
            {"weightDic", DictionaryJson(d.weightDic)},
            {"toolDic", DictionaryJson(d.toolDic)},
            {"cntDic", DictionaryJson(d.cntDic)},
            {"isClear", d.isClear}};
}

// Every label under the shown popups: the "Popup" holder's children, however deep.
json PopupTexts() {
    json out = json::array();
    World* world = World::Current();
    GameObject* holder = world ? world->Find("Popup") : nullptr;
    if (!holder) return out;
    for (const auto& popup : holder->children()) {
        if (!popup->Alive() || !popup->shown()) continue;
        std::vector<TextLabel*> labels;
        popup->GetComponentsInChildren<TextLabel>(labels);
        for (TextLabel* label : labels)
            if (!label->text().empty()) out.push_back(label->text());
    }
    return out;
}

// Where the guided first order's hand points: a press on one object or a drag from one onto
// another, by path, world point and canvas point; null once the guide is over.
json GuideJson() {
    World* world = World::Current();
    const GameObject* root = world ? world->Find("Canvas/Guide") : nullptr;
    const auto* guide = root ? root->GetComponent<FirstOrderGuide>() : nullptr;
    // Null covers every way of having no guide: no world, no such object, no component, or one
    // that is not running.
    if (!guide || !guide->Running()) return nullptr;
    const FirstOrderGuide::Pointing& p = guide->pointing();
    using Kind = GuidePlanner::Kind;
    // The two point lists start as explicit arrays, so a pointing without points gives empty
    // lists. The kind is null when it is neither a press nor a drag.
    json out = {{"shown", guide->HandShown()},
                {"kind", p.kind == Kind::Press  ? json("press")
                         : p.kind == Kind::Drag ? json("drag")
                                                : json(nullptr)},
                {"names", p.paths},
                {"world", json::array()},
                {"canvas", json::array()}};
    for (const Vec3& at : p.world) out["world"].push_back({{"x", at.x}, {"y", at.y}});
    for (const Vec2& at : p.canvas) out["canvas"].push_back({{"x", at.x}, {"y", at.y}});
    return out;
}

}  // namespace

void FillGameState(json& state) {
    if (World* world = World::Current()) state["live"] = world->LiveReason();
    // Kept apart from the live values below: the ingrList inside "save" and the one beside it come
    // from different objects.
    if (DataReader::data) state["save"] = SaveJson(*DataReader::data);
    state["popups"] = PopupTexts();
    // The full-screen or rewarded ad on screen, by format, or null; and whether the banner shows.
    const AdMngr* ads = AdMngr::Instance();
    // Without an ad manager the format is empty too, so "ad" is null both then and when no ad is
    // up.
    const std::optional<AdFormat> shownAd = ads ? ads->ShownFormat() : std::nullopt;
    state["ad"] = shownAd ? json(AdFormatName(*shownAd)) : json(nullptr);
    state["banner"] = ads && ads->BannerShown();
    state["guide"] = GuideJson();

    GameMngr* game = GameMngr::Instance();
    if (!game) return;
    const Order& order = game->g_Order;
    // A coffee number of 0 counts as no order, and the key is then left out.
    if (order.coffee.no != 0)
        state["order"] = {
            {"no", order.coffee.no}, {"isIce", order.isIce}, {"added", CodesJson(order.added)}};
    if (const Cup* cup = GameMngr::g_Cup.get())
        state["cup"] = {
            {"list", CodesJson(cup->list)}, {"capacity", cup->capacity}, {"isOn", cup->isOn}};
    if (const Mixer* mixer = GameMngr::g_Mixer.get()) {
        json list = json::array();
        // Empty records are skipped, so positions in the written list need not match those in the
        // mixer.
        for (const auto& record : mixer->list)
            if (record) list.push_back(static_cast<int>(record->ToCode()));
        state["mixer"] = {{"status", static_cast<int>(mixer->status)}, {"list", list}};
    }
    if (const CoffeeMachine* m = GameMngr::g_CoffeMachine.get())
        state["coffeeMachine"] = {{"extracting", {m->Extracting(0), m->Extracting(1)}},
                                  {"cupFull", {m->CupFull(0), m->CupFull(1)}},
                                  {"steaming", m->Steaming()},
                                  {"steamFull", m->SteamFull()},
                                  {"pouring", m->Pouring()},
                                  {"steamPouring", m->SteamPouring()},
                                  {"curDrink", m->CurDrink()}};
    if (const Dispenser* d = GameMngr::g_Dispenser.get())
        state["dispenser"] = {{"pouring", d->Pouring()},
                              {"layedObj", d->LayedObj() ? json(*d->LayedObj()) : json(nullptr)}};
    state["ingrList"] = CodesJson(game->ingrList);
    state["isDoing"] = game->isDoing;
    // DayJournal::EndState looks the counts up under this name, by position, to subtract those
    // from before the day.
    state["sounds"] = SoundMngr::PlayCounts();
    state["orderCnt"] = game->orderCnt;
    state["isTimeOut"] = game->isTimeOut;
    state["turnRevenue"] = game->turnRevenue;
    state["turnIngrPrice"] = game->turnIngrPrice;
    state["totalRevenue"] = game->totalRevenue;
    state["totalIngrPrice"] = game->totalIngrPrice;
    state["grade"] = game->lastGrade ? json(GradeLetter(*game->lastGrade)) : json(nullptr);
    // Each widget pointer is tested on its own, so when one is unset it becomes null and the
    // others are still reported.
    if (UIMngr* ui = UIMngr::Instance()) {
        state["curIdx"] = ui->curIdx;
        // What the HUD shows, for checks that read the screen rather than the model.
        state["dayGauge"] = ui->amountDay ? json(ui->amountDay->fillAmount) : json(nullptr);
        state["cupGauge"] = ui->amountCup ? json(ui->amountCup->fillAmount) : json(nullptr);
        state["marker"] = ui->o_TitleDot ? json(ui->o_TitleDot->localPosition().x) : json(nullptr);
        state["placeTitle"] = ui->o_TitleTxt ? json(ui->o_TitleTxt->text()) : json(nullptr);
        state["hudDay"] = ui->txt_Day ? json(ui->txt_Day->text()) : json(nullptr);
        state["hudMoney"] = ui->txt_Money ? json(ui->txt_Money->text()) : json(nullptr);
        // fade is non-null only if o_Fade is, so testing it first also guards the shown() call
        // below. A hidden or missing fade is reported as 0.0, whatever alpha its colour holds.
        const Image* fade = ui->o_Fade ? ui->o_Fade->GetComponent<Image>() : nullptr;
        state["fadeAlpha"] = fade && ui->o_Fade->shown() ? json(fade->color.a) : json(0.0);
        state["timer"] = static_cast<bool>(ui->timer);
    }
    // The order ticket's recipe: what it lists, which of those the cup holds, whether it shows.
    if (GameObject* ticket = World::Current() ? World::Current()->Find("Ticket") : nullptr)
        if (const auto* recipe = ticket->GetComponent<TicketRecipe>()) {
            // Copied one by one through a bool, so each entry becomes a JSON true or false
            // whatever container Ticked returns.
            json ticked = json::array();
            for (bool t : recipe->Ticked()) ticked.push_back(t);
            state["ticket"] = {{"units", CodesJson(recipe->Units())},
                               {"ticked", ticked},
                               {"recipeShown", recipe->RecipeShown()},
                               {"hint", recipe->o_Hint && recipe->o_Hint->activeSelf()}};
        }
}
