// The order countdown: drains its gauge and marks the order late once its allowance is spent.
// Its last seconds warn (the gauge turns red and pulses, a glow behind it), and a late order
// shows the time's-up mark on the order ticket until the cup is served.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class GameObject;
class Image;

class Timer : public Behaviour {
public:
    Ref<Image> amt;  // full at the start, empty when the time is up
    float time = 0;  // seconds since the countdown started
    float max = 80;  // 80 + 4 per decoration owned
    bool isPlay = false;

    // --- wired by the template (the warning) or found beside it (the ticket's mark) ---
    Ref<Image> o_Warn;        // the glow behind the gauge in the last seconds
    Ref<GameObject> o_Late;   // "Ticket/TimeUp" beside the countdown
    Ref<GameObject> o_Clock;  // its clock, which shakes with the pulse

    // The warning lasts this long before the time is up, pulsing this many times a second.
    static constexpr float kWarnSeconds = 10.f;
    static constexpr float kPulsesPerSecond = 2.f;
    static constexpr float kClockShake = 12.f;  // degrees
    static constexpr Color kWarnColor = Color::FromBytes(217, 83, 79);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static float Allowance(std::size_t decorations) {
        return 4.f * static_cast<float>(decorations) + 80.f;
    }
    // Whether `left` seconds of the allowance is the warning's time.
    static bool Warns(float left) { return left > 0 && left <= kWarnSeconds; }

private:
    Color m_gaugeColor = Color::White();
    void ShowWarning(float left);
};
