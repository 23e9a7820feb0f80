#include "ui/CustomerIdle.h"

#include <array>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/PlayerChoices.h"

namespace {

// The breath, in rises of one step each (out of kRise): in, a hold, out, a rest.
constexpr std::array<float, 6> kBreath = {0.f, 0.5f, 1.f, 1.f, 0.5f, 0.f};
// Steps between blinks, irregular so the blinks never feel mechanical.
constexpr std::array<int, 5> kBlinkGaps = {7, 5, 9, 6, 10};

}  // namespace

void CustomerIdle::OnEnable() {
    StartRoutine("Idle", IdleCo());
}

void CustomerIdle::OnDisable() {
    StopRoutine("Idle");
    Blink(false);
}

Routine CustomerIdle::IdleCo() {
    std::size_t step = 0, gap = 0;
    int untilBlink = kBlinkGaps[0];
    for (;;) {
        // 0. Calm motion: the customer stands still (settled at rest from the first step on).
        if (PlayerChoices::CalmMotion()) {
            Breathe(0);
            co_await Wait(kStep);
            continue;
        }

        // 1. One step of the breath.
        Breathe(kBreath[step % kBreath.size()] * kRise);
        ++step;

        // 2. Now and then, a blink within the step.
        if (--untilBlink <= 0) {
            gap = (gap + 1) % kBlinkGaps.size();
            untilBlink = kBlinkGaps[gap];
            Blink(true);
            co_await Wait(kBlinkSeconds);
            Blink(false);
            co_await Wait(kStep - kBlinkSeconds);
        } else {
            co_await Wait(kStep);
        }
    }
}

void CustomerIdle::Breathe(float offset) {
    Image* picture = face.Get();
    if (!picture) return;
    GameObject* customer = picture->gameObject();
    const float y = customer->localPosition().y;
    // Moved by something else since the last step: stand still until it has settled there.
    if (!m_lastY || std::fabs(y - *m_lastY) > 0.01f) {
        m_lastY = y;
        m_standY = y;
        return;
    }
    Vec3 at = customer->localPosition();
    at.y = m_standY + offset;
    // A customer already there is left alone: a still lobby stays still for the renderer.
    if (at.y != y) customer->SetLocalPosition(at);
    m_lastY = at.y;
}

void CustomerIdle::Blink(bool shut) {
    Image* picture = face.Get();
    if (!picture) return;
    if (!shut) {
        // Only the face the blink hid comes back; a reaction shown meanwhile stays.
        for (std::size_t i = 0; i < blinking.size() && m_open; ++i)
            if (picture->sprite == blinking[i]) picture->sprite = m_open;
        m_open = nullptr;
        return;
    }
    // A customer blinks with their own face only, not with a reaction's.
    for (std::size_t i = 0; i < usual.size() && i < blinking.size(); ++i)
        if (picture->sprite == usual[i]) {
            m_open = usual[i];
            picture->sprite = blinking[i];
            return;
        }
}
