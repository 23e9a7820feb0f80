#include "ui/BtnClick.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "ui/SoundMngr.h"

void BtnClick::OnTouch() {
    SoundMngr::Play(Sound::CMM);
}
