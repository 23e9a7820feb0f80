// A click sound for a button: plays Sound::CMM at the touch, not at the release.
#pragma once

#include "platform/Component.h"

class BtnClick : public Behaviour {
public:
    void Awake() override { Hook(false); }
    void Start() override { Hook(true); }

    // What a touch of the button does.
    void OnTouch();

private:
    // Listens to the button on the same object; the builder may add the button after this.
    void Hook(bool lastChance);
    bool m_hooked = false;
};
