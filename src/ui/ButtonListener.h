// A behaviour that hears the pointer on the button of its own object. The scene builder may add
// the button after the listener, so the listener hooks on at Awake or, failing that, at Start.
#pragma once

#include "engine/Component.h"
#include "engine/ui/Button.h"

class ButtonListener : public Behaviour {
public:
    void Awake() override { Hook(false); }
    void Start() override { Hook(true); }

protected:
    // A pointer phase on the button, delivered only while this behaviour is active and enabled.
    virtual void OnButton(Button::PointerPhase phase, Button& button) = 0;
    void Hook(bool lastChance);

private:
    bool m_hooked = false;
};

// A listener that acts when the button is touched, not when it is released.
class TouchListener : public ButtonListener {
public:
    // What a touch of the button does.
    virtual void OnTouch() = 0;

protected:
    void OnButton(Button::PointerPhase phase, Button&) override {
        if (phase == Button::PointerPhase::Down) OnTouch();
    }
};
