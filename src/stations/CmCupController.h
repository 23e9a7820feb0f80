// A shot cup under a port of the coffee machine: carried onto the serving cup, it tips its shot
// in and comes back to its port.
#pragma once

#include "engine/Routine.h"
#include "stations/Draggable.h"

class CmCupController : public Draggable {
public:
    static constexpr float kPourSeconds = 4.5f;
    static constexpr float kHomeSeconds = 1.f;  // the empty cup's flight back under its port

    int num = 0;  // the port, from the name ("Cup_1")

    // Empty and on its way back under the port after a pour: the port is busy until it is home.
    bool Returning() const { return m_returning; }

    // Before the first frame: the port, and home under it.
    void Start() override;
    // Taken up unless its port is pulling a shot or a shot is being poured; taken up on its
    // way home, it stays in the hand.
    void OnPointerDown(const PointerEvent& e) override;
    // A filled cup over a serving cup at its place, with room and nothing else pouring, tips
    // its shot in; anything else sends it home at once.
    void OnPointerUp(const PointerEvent& e) override;
    Routine Pour();

private:
    bool CanPour() const;

    bool m_returning = false;
};
