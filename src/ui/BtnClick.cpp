#include "ui/BtnClick.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "ui/SoundMngr.h"

void BtnClick::OnTouch() {
    SoundMngr::Play(Sound::CMM);
}

void BtnClick::Hook(bool lastChance) {
    if (m_hooked) return;
    Button* button = go().GetComponent<Button>();
    if (!button) {
        if (lastChance) Log::Warning("BtnClick: no button on " + go().Path());
        return;
    }
    m_hooked = true;
    button->pointerListeners.push_back([self = Ref<BtnClick>(this)](Button::PointerPhase phase) {
        BtnClick* me = self.Get();
        if (me && phase == Button::PointerPhase::Down && me->isActiveAndEnabled()) me->OnTouch();
    });
}
