// The confirm button of a confirmation popup. Only the reward offer (a popup whose root name
// holds "Ad") does more than click: with no reward cool-down running it closes the offer and
// asks for a rewarded advertisement; during the cool-down it refuses with a short message.
#pragma once

#include <functional>

#include "ui/ButtonListener.h"

class BtnConfirm : public TouchListener {
public:
    // The settings-store key of the last reward's time; empty while no cool-down runs.
    static constexpr const char* kAdKey = "ad";
    // Language key of the refusal while the cool-down runs.
    static constexpr int kCoolDownKey = 429;

    // Shows the rewarded advertisement. The ad manager sets it when it comes up; until then the
    // request is only logged.
    static inline std::function<void()> onRewardRequested;

    void OnTouch() override;
};
