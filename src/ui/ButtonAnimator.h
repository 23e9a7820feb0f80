// Drives a button's animation from the pointer: "Highlighted" while over it, "Pressed" at the
// touch, "Normal" once the pointer leaves.
#pragma once

#include "engine/Object.h"
#include "ui/ButtonListener.h"

class Animator;

class ButtonAnimator : public ButtonListener {
public:
    Ref<Animator> buttonAnimator;  // the animator of the button's own object, taken at Start

    void Start() override;

protected:
    void OnButton(Button::PointerPhase phase, Button& button) override;

private:
    void Trigger(const char* name);
};
