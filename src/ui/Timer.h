// The order countdown: drains its gauge and marks the order late once its allowance is spent.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

class Image;

class Timer : public Behaviour {
public:
    Ref<Image> amt;  // full at the start, empty when the time is up
    float time = 0;  // seconds since the countdown started
    float max = 80;  // 80 + 4 per decoration owned
    bool isPlay = false;

    void Start() override;
    void Update() override;

    static float Allowance(std::size_t decorations) {
        return 4.f * static_cast<float>(decorations) + 80.f;
    }
};
