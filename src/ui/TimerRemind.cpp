#include "ui/TimerRemind.h"

#include <cstdlib>
#include <optional>

#include "ads/RewardCoolDown.h"
#include "engine/GameClock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"
#include "platform/Device.h"
#include "platform/SettingsStore.h"

namespace {

// The time of the last reward, as the ad manager wrote it.
constexpr const char* kAdKey = RewardCoolDown::kKey;

}  // namespace

void TimerRemind::Start() {
    SettingsStore* store = SettingsStore::Instance();
    const std::string stored = store ? store->GetString(kAdKey) : std::string();
    if (!Device::ParseTime(stored)) {
        // A time nobody can read would hold the offer back for good; treat the wait as over.
        Log::Warning("TimerRemind: the stored reward time \"" + stored + "\" cannot be read");
        timeKeeper = 0;
        return;
    }
    const std::int64_t now = Device::Now();
    // A reward stamped after now (the clock went back since) starts its wait again from now, so
    // the wait is never longer than 30 minutes from here.
    if (store && RewardCoolDown::InFuture(stored, now))
        store->SetString(kAdKey, RewardCoolDown::Stamp(now));
    timeKeeper = static_cast<float>(RewardCoolDown::SecondsLeft(stored, now));
}

void TimerRemind::Update() {
    if (timeKeeper > 0) {
        // The frame comes off before the text, so the first frame already shows a second less.
        timeKeeper -= GameClock::deltaTime();
        const int left = static_cast<int>(timeKeeper);
        if (TextLabel* label = text.Get()) label->SetText(Format(left));
        return;
    }
    // The wait is over: a new reward may be taken.
    if (SettingsStore* store = SettingsStore::Instance()) store->SetString(kAdKey, "");
    Destroy(gameObject());
}

std::string TimerRemind::Format(int seconds) {
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    std::string out;
    if (seconds < 0) out += '-';
    if (minutes != 0) out += std::to_string(std::abs(minutes));
    out += ':';
    const int r = std::abs(rest);
    if (r < 10) out += '0';
    out += std::to_string(r);
    return out;
}
