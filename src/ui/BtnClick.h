// A click sound for a button: plays Sound::CMM at the touch, not at the release.
#pragma once

#include "ui/ButtonListener.h"

class BtnClick : public TouchListener {
public:
    void OnTouch() override;
};
