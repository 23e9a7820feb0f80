// Drives a button's animation from the pointer: "Highlighted" while over it, "Pressed" at the
// touch, "Normal" once the pointer leaves.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

class Animator;

class ButtonAnimator : public Behaviour {
public:
    Ref<Animator> buttonAnimator;  // the animator of the button's own object, taken at Start

    void Awake() override { Hook(false); }
    void Start() override;

private:
    void Hook(bool lastChance);
    void Trigger(const char* name);
    bool m_hooked = false;
};
