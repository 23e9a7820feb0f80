// A soft "not now" for a press that a busy station ignores: what was pressed shakes a little
// from side to side and settles back where it stood, and two muted knocks play. No popup: the
// station is working, nothing went wrong.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class GameObject;

class BusyCue : public Behaviour {
public:
    static constexpr float kSeconds = 0.3f;

    // Gives the cue on `pressed`; the behaviour is added to it the first time. What stands under
    // the dispenser's spout is not moved off its mark: it only knocks.
    static void Give(GameObject& pressed);

    // Every frame while shaking: the next offset, and at the end the place it stood.
    void Update() override;

private:
    void Begin();

    Vec3 m_rest{};    // where the object stood before the shake (local)
    Vec3 m_placed{};  // where the shake last put it
    float m_elapsed = 0;
    bool m_shaking = false;
};
