#include "ui/Timer.h"

#include "data/DataReader.h"
#include "data/SaveData.h"
#include "engine/GameClock.h"
#include "engine/ui/Image.h"
#include "service/GameMngr.h"

void Timer::Start() {
    time = 0;
    max = Allowance(DataReader::GetData().decoList.size());
    isPlay = false;
}

void Timer::Update() {
    time += GameClock::deltaTime();
    // Late only once the allowance is passed, not reached; the order goes on either way.
    if (time > max && !isPlay) {
        if (GameMngr* gm = GameMngr::Instance()) gm->isTimeOut = true;
        isPlay = true;
    }
    if (Image* gauge = amt.Get()) gauge->fillAmount = 1.f - time / max;
}
