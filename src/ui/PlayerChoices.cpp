#include "ui/PlayerChoices.h"

#include <algorithm>
#include <string>

#include "engine/ui/TextScale.h"
#include "platform/SettingsStore.h"

namespace {

struct Held {
    // The store the values were read from. Its path as well as its address: a store opened on
    // another folder may come to live where a closed one was.
    const SettingsStore* from = nullptr;
    std::string path;
    bool relaxed = false;
    int textSize = 0;
    bool calm = false;
    int ticketHelp = 0;
};

Held Read(SettingsStore* store) {
    Held held;
    held.from = store;
    if (!store) return held;
    held.path = store->Path();
    // A stored value out of range (an older or foreign store) reads as the nearest choice.
    // Clamped while still a float: a number beyond an int's range has no int to become.
    auto choice = [store](const char* key, int count) {
        const float stored = store->GetFloat(key);
        if (!(stored > 0.f)) return 0;
        return static_cast<int>(std::min(stored, static_cast<float>(count - 1)));
    };
    held.relaxed = store->GetFloat(PlayerChoices::kPaceKey) == 1.f;
    held.textSize = choice(PlayerChoices::kTextSizeKey, PlayerChoices::kTextSizes);
    held.calm = store->GetFloat(PlayerChoices::kCalmKey) == 1.f;
    held.ticketHelp = choice(PlayerChoices::kTicketHelpKey, PlayerChoices::kTicketHelpModes);
    return held;
}

Held& Kept() {
    static Held held;
    return held;
}

Held& Current() {
    Held& held = Kept();
    SettingsStore* store = SettingsStore::Instance();
    if (store != held.from || (store && store->Path() != held.path)) held = Read(store);
    return held;
}

void Store(const char* key, int value) {
    if (SettingsStore* store = SettingsStore::Instance())
        store->SetFloat(key, static_cast<float>(value));
}

}  // namespace

bool PlayerChoices::RelaxedPace() {
    return Current().relaxed;
}

void PlayerChoices::SetRelaxedPace(bool on) {
    Current().relaxed = on;
    Store(kPaceKey, on ? 1 : 0);
}

int PlayerChoices::TextSize() {
    return Current().textSize;
}

void PlayerChoices::SetTextSize(int size) {
    size = std::clamp(size, 0, kTextSizes - 1);
    Current().textSize = size;
    Store(kTextSizeKey, size);
}

float PlayerChoices::TextScaleFor(int size) {
    constexpr float kScales[kTextSizes] = {1.f, 1.25f, 1.5f};
    return kScales[std::clamp(size, 0, kTextSizes - 1)];
}

bool PlayerChoices::CalmMotion() {
    return Current().calm;
}

void PlayerChoices::SetCalmMotion(bool on) {
    Current().calm = on;
    Store(kCalmKey, on ? 1 : 0);
}

PlayerChoices::TicketHelp PlayerChoices::TicketHelpMode() {
    return static_cast<TicketHelp>(Current().ticketHelp);
}

void PlayerChoices::SetTicketHelpMode(TicketHelp mode) {
    const int value = std::clamp(static_cast<int>(mode), 0, kTicketHelpModes - 1);
    Current().ticketHelp = value;
    Store(kTicketHelpKey, value);
}

void PlayerChoices::Reload() {
    Kept() = Read(SettingsStore::Instance());
    TextScale::Set(TextScaleFor(TextSize()));
}
