/*
 * Turns each pointer phase passed on by ButtonListener into one animator trigger; with no animator
 * on the object, the phases do nothing.
 */
#include "ui/ButtonAnimator.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"

void ButtonAnimator::Start() {
    buttonAnimator = go().GetComponent<Animator>();
    // The base Start must still run: it is the last chance to hook onto a button added after
    // Awake.
    ButtonListener::Start();
}

void ButtonAnimator::Trigger(const char* name) {
    // A press may come before Start when the button was built and touched in one frame.
    if (!buttonAnimator) buttonAnimator = go().GetComponent<Animator>();
    if (Animator* animator = buttonAnimator.Get()) animator->SetTrigger(name);
}

void ButtonAnimator::OnButton(Button::PointerPhase phase, Button& button) {
    switch (phase) {
        case Button::PointerPhase::Enter:
            Trigger("Highlighted");
            break;
        case Button::PointerPhase::Exit:
            Trigger("Normal");
            break;
        case Button::PointerPhase::Down:
            Trigger("Pressed");
            break;
        case Button::PointerPhase::Up:
            // A release over the button goes back to Highlighted; a press dragged off it and then
            // released ends at Normal.
            Trigger(button.Hovered() ? "Highlighted" : "Normal");
            break;
    }
}
