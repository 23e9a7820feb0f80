#include "ui/PlayerChoices.h"

#include <algorithm>

#include "platform/SettingsStore.h"

namespace {

struct Held {
    const SettingsStore* from = nullptr;
    bool relaxed = false;
    int textSize = 0;
    bool calm = false;
    int ticketHelp = 0;
};

Held& Stored() {
    static Held held;
    return held;
}

Held& Current() {
    Held& held = Stored();
    SettingsStore* store = SettingsStore::Instance();
    if (store != held.from) {
        held = Held{};
        held.from = store;
        if (store) {
            held.relaxed = store->GetFloat(PlayerChoices::kPaceKey) == 1.f;
            held.textSize =
                std::clamp(static_cast<int>(store->GetFloat(PlayerChoices::kTextSizeKey)), 0,
                           PlayerChoices::kTextSizes - 1);
            held.calm = store->GetFloat(PlayerChoices::kCalmKey) == 1.f;
            held.ticketHelp =
                std::clamp(static_cast<int>(store->GetFloat(PlayerChoices::kTicketHelpKey)), 0, 2);
        }
    }
    return held;
}

void Store(const char* key, int value) {
    if (SettingsStore* store = SettingsStore::Instance())
        store->SetFloat(key, static_cast<float>(value));
}

}  // namespace

void PlayerChoices::Forget() {
    Stored() = Held{};
}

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
    Current().ticketHelp = static_cast<int>(mode);
    Store(kTicketHelpKey, static_cast<int>(mode));
}
