#include "stations/BusyCue.h"

#include <cmath>

#include "engine/GameClock.h"
#include "engine/GameObject.h"
#include "service/GameMngr.h"
#include "ui/PlayerChoices.h"
#include "ui/SoundMngr.h"

namespace {

// Local units (world units for the stations): about ten canvas units either way, three times.
constexpr float kReach = 0.09f, kCalmReach = 0.03f;
constexpr float kSwings = 3.f;
constexpr float kPi = 3.14159265f;

}  // namespace

void BusyCue::Give(GameObject& pressed) {
    SoundMngr::Play(Sound::BUSY);
    // What stands under the spout stays exactly at its mark: it only knocks.
    const Dispenser* spout = GameMngr::g_Dispenser.get();
    if (spout && spout->LayedObj() == pressed.name) return;
    auto* cue = pressed.GetComponent<BusyCue>();
    if (!cue) cue = pressed.AddComponent<BusyCue>();
    cue->Begin();
}

void BusyCue::Begin() {
    // A press during a shake starts it again from the same resting place.
    GameObject* go = gameObject();
    if (!m_shaking) m_rest = go->localPosition();
    m_shaking = true;
    m_elapsed = 0;
    m_placed = go->localPosition();
    RequestFrames(true);
}

void BusyCue::Update() {
    GameObject* go = gameObject();
    // Moved by something else meanwhile (its own pour or glide): that move owns the place.
    if (!m_shaking || go->localPosition() != m_placed) {
        m_shaking = false;
        RequestFrames(false);
        return;
    }
    m_elapsed += GameClock::deltaTime();
    if (m_elapsed >= kSeconds) {
        go->SetLocalPosition(m_rest);
        m_shaking = false;
        RequestFrames(false);
        return;
    }
    // A sine that dies away, so the last swing is the smallest.
    const float t = m_elapsed / kSeconds;
    const float reach = PlayerChoices::CalmMotion() ? kCalmReach : kReach;
    const float dx = reach * (1 - t) * std::sin(2 * kPi * kSwings * t);
    m_placed = m_rest + Vec3{dx, 0, 0};
    go->SetLocalPosition(m_placed);
}
