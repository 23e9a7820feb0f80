// The reward cool-down countdown shown inside the reward offer: what is left of 30 minutes.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

class TextLabel;

class TimerRemind : public Behaviour {
public:
    static constexpr int kCoolDownSeconds = 1800;

    Ref<TextLabel> text;
    float timeKeeper = 0;  // seconds left

    void Start() override;
    void Update() override;

    // "{0:##}:{1:0#}": minutes without a leading zero (empty for 0), seconds with two digits.
    static std::string Format(int seconds);
};
