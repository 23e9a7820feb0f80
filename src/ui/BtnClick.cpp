/*
 * Overrides only the touch, since TouchListener already filters the pointer phases.
 */
#include "ui/BtnClick.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "ui/SoundMngr.h"

void BtnClick::OnTouch() {
    SoundMngr::Play(Sound::CMM);
}
