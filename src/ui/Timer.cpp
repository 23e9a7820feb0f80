#include "ui/Timer.h"

#include <cmath>

#include "data/DataReader.h"
#include "data/SaveData.h"
#include "engine/GameClock.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "service/GameMngr.h"
#include "ui/PlayerChoices.h"

namespace {

constexpr float kTwoPi = 6.2831853f;

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

void Timer::Start() {
    time = 0;
    max = Allowance(DataReader::GetData().decoList.size());
    isPlay = false;
    if (Image* gauge = amt.Get()) m_gaugeColor = gauge->color;
    if (GameObject* beside = gameObject()->parent()) o_Late = beside->Find("Ticket/TimeUp");
    if (Image* warn = o_Warn.Get()) warn->gameObject()->SetActive(false);
    o_Clock = gameObject()->Find("Clock");
}

void Timer::Update() {
    time += GameClock::deltaTime();
    // Late only once the allowance is passed, not reached; the order goes on either way.
    if (time > max && !isPlay) {
        if (GameMngr* gm = GameMngr::Instance()) gm->isTimeOut = true;
        isPlay = true;
        if (GameObject* late = o_Late.Get()) late->SetActive(true);
    }
    if (Image* gauge = amt.Get()) gauge->fillAmount = 1.f - time / max;
    ShowWarning(max - time);
}

void Timer::ShowWarning(float left) {
    const bool warns = Warns(left);
    Image* warn = o_Warn.Get();
    if (warn) warn->gameObject()->SetActive(warns);
    Image* gauge = amt.Get();
    if (!gauge) return;
    if (!warns) {
        if (GameObject* clock = o_Clock.Get()) clock->SetLocalEulerAngles({});
        // Red once the time is up, its own colour before the warning.
        gauge->color = left <= 0 ? kWarnColor : m_gaugeColor;
        return;
    }
    // 0 .. 1 .. 0 on each pulse, peaking on the whole and half seconds. Calm motion warns
    // steadily, at the pulse's peak, and the clock stays still.
    const bool calm = PlayerChoices::CalmMotion();
    const float pulse = calm ? 1.f : 0.5f + 0.5f * std::cos(kTwoPi * kPulsesPerSecond * left);
    gauge->color = Mix(kWarnColor, Color::White(), 0.45f * pulse);
    if (warn) warn->color.a = 0.55f + 0.45f * pulse;
    // The clock shakes on each pulse.
    if (GameObject* clock = o_Clock.Get())
        clock->SetLocalEulerAngles(
            {0, 0, calm ? 0.f : kClockShake * std::sin(kTwoPi * kPulsesPerSecond * left)});
}

void Timer::OnDestroy() {
    // The mark belongs to the order this countdown timed.
    if (GameObject* late = o_Late.Get()) late->SetActive(false);
}
