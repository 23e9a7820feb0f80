// The customer at rest: a slow breath (the picture rises and settles by a few units) and a
// blink now and then. Both move in a few timed steps a second rather than every frame, so the
// lobby stays nearly still for the renderer; any other motion of the customer (walking up,
// leaving) takes precedence, and the breath starts again once the customer stands still. With
// the player's calm motion the customer stands still.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class Image;
class Sprite;

class CustomerIdle : public Behaviour {
public:
    // --- wired by the scene builder ---
    Ref<Image> face;                                // the customer's picture
    std::vector<std::shared_ptr<Sprite>> usual;     // each customer's own face
    std::vector<std::shared_ptr<Sprite>> blinking;  // the same faces with the eyes shut

    // One breath is this many steps of kStep seconds; the picture rises kRise units at most.
    static constexpr float kStep = 0.6f;
    static constexpr float kBlinkSeconds = 0.14f;
    static constexpr float kRise = 3.f;

    // The motion runs only while the lobby shows: a routine kept waiting behind the work area
    // would still wake the frame loop.
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine IdleCo();
    // One step of the breath; none while something else moves the customer.
    void Breathe(float offset);
    void Blink(bool shut);

    std::optional<float> m_lastY;  // where this behaviour last saw or put the customer
    float m_standY = 0;
    std::shared_ptr<Sprite> m_open;  // the face a blink hides, put back after it
};
