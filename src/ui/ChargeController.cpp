#include "ui/ChargeController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "data/CmmUtil.h"
#include "data/DataReader.h"
#include "data/SaveData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/TextLabel.h"
#include "service/GameMngr.h"
#include "ui/DayRecords.h"
#include "ui/SoundMngr.h"
#include "ui/TakingsChart.h"
#include "ui/UIMngr.h"

namespace {

using Limits = std::numeric_limits<std::int32_t>;

// A 32-bit amount from a wider one; money has no lower bound, but it must stay a 32-bit number.
std::int32_t ToInt32(long long v) {
    return static_cast<std::int32_t>(std::clamp<long long>(v, Limits::min(), Limits::max()));
}

// The whole part of the day's revenue. A float outside the 32-bit range (or not a number) would
// make the conversion undefined, so it is held at the range's ends first.
std::int32_t WholeRevenue(float revenue) {
    if (std::isnan(revenue)) return 0;
    const double r = std::trunc(static_cast<double>(revenue));
    if (r <= static_cast<double>(Limits::min())) return Limits::min();
    if (r >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<std::int32_t>(r);
}

void SetValue(const Ref<GameObject>& line, const std::string& text) {
    GameObject* go = line.Get();
    GameObject* value = go ? go->child(1) : nullptr;
    TextLabel* label = value ? value->GetComponent<TextLabel>() : nullptr;
    if (label)
        label->SetText(text);
    else
        Log::Warning("ChargeController: a settlement line has no value label");
}

void SetShown(const Ref<GameObject>& go, bool shown) {
    if (GameObject* g = go.Get()) g->SetActive(shown);
}

}  // namespace

ChargeController::Settlement ChargeController::Settle(std::int32_t money, float totalRevenue,
                                                      std::int32_t totalIngrPrice) {
    Settlement s{};
    s.revenue = WholeRevenue(totalRevenue);
    s.ingredientCost = totalIngrPrice;
    const long long profit = static_cast<long long>(s.revenue) - totalIngrPrice;
    s.profit = ToInt32(profit);
    s.newAmount = ToInt32(std::min<long long>(static_cast<long long>(money) + profit, kMoneyCap));
    return s;
}

std::int32_t ChargeController::NextDay(std::int32_t day) {
    return CmmUtil::AddClamped(day, 1);
}

void ChargeController::Show() {
    SaveData& save = DataReader::GetData();

    // 1. The day's totals, as the game manager kept them.
    const GameMngr* gm = GameMngr::Instance();
    if (!gm) Log::Error("ChargeController: no game manager; the day settles at zero");
    const Settlement s =
        Settle(save.money, gm ? gm->totalRevenue : 0.f, gm ? gm->totalIngrPrice : 0);

    // 2. The day that ends.
    if (TextLabel* title = txt_Day.Get()) title->SetText("DAY " + std::to_string(save.day));

    // 3-6.
    SetValue(o_Revenue, UIMngr::FormatMoney(s.revenue));
    SetValue(o_Ingr, UIMngr::FormatMoney(s.ingredientCost));
    SetValue(o_Profit, UIMngr::FormatMoney(s.profit));
    SetValue(o_Amount, UIMngr::FormatMoney(s.newAmount));

    // The day's orders under the totals, and the day among the last ones on the chart.
    ShowOrders(gm);
    const std::vector<DayRecords::Day> days =
        DayRecords::Record({save.day, s.revenue, s.ingredientCost});
    if (TakingsChart* c = chart.Get()) c->Show(days);

    // 7. Saved before anything shows, so leaving now loses nothing.
    save.day = NextDay(save.day);
    save.money = s.newAmount;
    DataReader::Save();

    // 8.
    StartRoutine("ShowCo", ShowCo());
}

Routine ChargeController::ShowCo() {
    // 1.
    co_await Wait(0.7f);

    // 2. The orders come with the revenue they make up.
    SoundMngr::Play(Sound::CLICK2);
    SetShown(o_Revenue, true);
    SetShown(o_Orders, true);
    co_await Wait(0.8f);

    // 3.
    SoundMngr::Play(Sound::CLICK2);
    SetShown(o_Ingr, true);
    co_await Wait(0.8f);

    // 4.
    SoundMngr::Play(Sound::CLICK2);
    SetShown(o_Profit, true);
    co_await Wait(0.8f);

    // 5. The HUD catches up with the money only now, as the new amount shows.
    SoundMngr::Play(Sound::CLICK2);
    if (UIMngr* ui = UIMngr::Instance()) ui->SetMoney();
    SetShown(o_Amount, true);
    if (TakingsChart* c = chart.Get()) c->gameObject()->SetActive(true);
    co_await Wait(1.5f);

    // 6.
    SoundMngr::Play(Sound::CLICK2);
    if (UIMngr* ui = UIMngr::Instance()) SetShown(ui->o_BtnNext, true);
}

void ChargeController::ShowOrders(const GameMngr* gm) {
    for (std::size_t i = 0; i < orderChips.size(); ++i) {
        const OrderChip& chip = orderChips[i];
        const bool served = gm && i < gm->servedToday.size();
        if (GameObject* root = chip.root.Get()) root->SetActive(served);
        if (!served) continue;
        const GameMngr::ServedOrder& order = gm->servedToday[i];
        if (TextLabel* grade = chip.grade.Get()) grade->SetText(GradeLetter(order.grade));
        if (TextLabel* takings = chip.takings.Get())
            takings->SetText(GameMngr::TakingsText(order.revenue));
    }
}

void ChargeController::Close() {
    SetShown(o_Revenue, false);
    SetShown(o_Ingr, false);
    SetShown(o_Profit, false);
    SetShown(o_Amount, false);
    SetShown(o_Orders, false);
    go().SetActive(false);
}
