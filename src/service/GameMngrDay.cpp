// The day in progress: what each serve adds to the day's record, where the order generator stands
// for the next order, and going on from a stored day at the start of the next run.
#include <string>

#include "data/DataReader.h"
#include "data/DayInProgress.h"
#include "data/DayRecord.h"
#include "data/PlayerNotices.h"
#include "data/SaveData.h"
#include "engine/Log.h"
#include "platform/SettingsStore.h"
#include "service/GameMngr.h"

namespace {

// The result routine words the customer's reaction with one draw among three texts before the
// next customer comes (ShowResult): the next order's draws begin after it.
constexpr int kReactionWordingsMax = 2;

std::vector<std::pair<std::int32_t, double>> WeightsOf(const SaveData& save) {
    return {save.weightDic.begin(), save.weightDic.end()};
}

}  // namespace

void GameMngr::KeepGenerator(const CmmUtil::SourcePosition& next) {
    if (!data) return;
    DayRecord record = DayInProgress::Current() ? *DayInProgress::Current() : DayRecord{};
    record.day = data->day;
    record.source = next;
    record.weights = WeightsOf(*data);
    DayInProgress::Keep(std::move(record), true);
}

void GameMngr::KeepServed(Grade grade) {
    if (!data) return;
    KeepGenerator(CmmUtil::PositionAfterRandNum(kReactionWordingsMax));
    DayRecord& record = *DayInProgress::Current();
    record.orders.push_back(
        {g_Order.coffee.no, g_Order.isIce, static_cast<int>(grade), turnRevenue, turnIngrPrice});
    record.totalRevenue = totalRevenue;
    record.totalIngrPrice = totalIngrPrice;
}

bool GameMngr::ResumeDay() {
    // A new day unless the stored one checks out: nothing served, the generator as it stands.
    DayInProgress::Forget();
    KeepGenerator(CmmUtil::Position());
    DayInProgress::Keep(*DayInProgress::Current(), false);

    SettingsStore* store = SettingsStore::Instance();
    if (!store || !data) return false;
    std::string why;
    std::optional<DayRecord> stored = DayInProgress::Stored(*store, &why);
    if (stored && (why = stored->Problem(*data, store->GetString(DataReader::kKey),
                                         static_cast<std::size_t>(MAX_ORDER), g_Menu))
                      .empty()) {
        // Today's totals and orders, and the generator where the next order's draws begin.
        orderCnt = static_cast<std::int32_t>(stored->orders.size());
        totalRevenue = stored->totalRevenue;
        totalIngrPrice = stored->totalIngrPrice;
        for (const auto& [key, weight] : stored->weights)
            if (double* w = data->weightDic.Find(key)) *w = weight;
        CmmUtil::SetPosition(stored->source);
        servedToday.clear();
        for (const DayRecord::Served& order : stored->orders)
            servedToday.push_back({static_cast<Grade>(order.grade), order.revenue});
        DayInProgress::Keep(*stored, false);
        Log::Info("GameMngr: day " + std::to_string(data->day) + " goes on after " +
                  std::to_string(orderCnt) + " served orders");
        return true;
    }
    if (why.empty()) return false;

    // Never trusted: the day starts over, the save as it is, and the record goes.
    Log::Warning("GameMngr: the stored day in progress is ignored: " + why);
    PlayerNotices::Post(PlayerNotices::kDayIgnored);
    if (!store->ReadOnly()) store->SetString(DayInProgress::kKey, "");
    return false;
}
