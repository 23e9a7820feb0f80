/*
 * Subscribes once to the button on the same object and passes its pointer phases to OnButton.
 */
#include "ui/ButtonListener.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"

void ButtonListener::Hook(bool lastChance) {
    // Start calls this again after Awake has hooked on; without the flag each phase would arrive
    // twice.
    if (m_hooked) return;
    auto* button = go().GetComponent<Button>();
    if (!button) {
        if (lastChance) Log::Warning(std::string("no button to listen to on ") + go().Path());
        return;
    }
    m_hooked = true;
    // Handles, not pointers: either side may go first.
    button->pointerListeners.emplace_back(
        [self = Ref<ButtonListener>(this), btn = Ref<Button>(button)](Button::PointerPhase phase) {
            ButtonListener* me = self.Get();
            Button* b = btn.Get();
            if (me && b && me->isActiveAndEnabled()) me->OnButton(phase, *b);
        });
}
