#include "ui/ButtonAnimator.h"

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

void ButtonAnimator::Start() {
    buttonAnimator = go().GetComponent<Animator>();
    Hook(true);
}

void ButtonAnimator::Trigger(const char* name) {
    // A press may come before Start when the button was built and touched in one frame.
    if (!buttonAnimator) buttonAnimator = go().GetComponent<Animator>();
    if (Animator* animator = buttonAnimator.Get()) animator->SetTrigger(name);
}

void ButtonAnimator::Hook(bool lastChance) {
    if (m_hooked) return;
    Button* button = go().GetComponent<Button>();
    if (!button) {
        if (lastChance) Log::Warning("ButtonAnimator: no button on " + go().Path());
        return;
    }
    m_hooked = true;
    button->pointerListeners.push_back(
        [self = Ref<ButtonAnimator>(this), btn = Ref<Button>(button)](Button::PointerPhase phase) {
            ButtonAnimator* me = self.Get();
            if (!me || !me->isActiveAndEnabled()) return;
            switch (phase) {
                case Button::PointerPhase::Enter:
                    me->Trigger("Highlighted");
                    break;
                case Button::PointerPhase::Exit:
                    me->Trigger("Normal");
                    break;
                case Button::PointerPhase::Down:
                    me->Trigger("Pressed");
                    break;
                case Button::PointerPhase::Up:
                    me->Trigger(btn && btn->Hovered() ? "Highlighted" : "Normal");
                    break;
            }
        });
}
