// A customer turned away at the counter does not just go: their face falls, a puff of annoyance
// pops beside their head, and they walk off to the side as they leave. Game time only; the
// departure itself (and the next customer) stays the order routine's.
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class CustomerIdle;
class GameObject;
class Image;
class Sprite;

class TurnAwayShow : public Behaviour {
public:
    // --- wired by the scene builder ---
    // The customer at rest: their picture and their own faces, eyes open and shut.
    Ref<CustomerIdle> idle;
    std::vector<std::shared_ptr<Sprite>> unhappy;  // the same customers, put out
    Ref<GameObject> o_Puff;                        // beside the head, hidden until shown

    // How far to the side the customer walks while leaving (canvas units), and the times of
    // the show: the puff pops at once, the walk starts after kWalkAt.
    static constexpr float kWalk = 240.f;
    static constexpr float kPopSeconds = 0.15f;
    static constexpr float kWalkAt = 0.3f;
    static constexpr float kWalkSeconds = 0.9f;
    static constexpr float kPuffRise = 40.f;
    // After the walk, until its last step has been drawn and the customer is gone from view.
    static constexpr float kRestSeconds = 0.3f;

    // Starts the show for the customer at the counter now.
    void Play();
    Routine PlayCo();

private:
    // The put-out face of whoever is shown, eyes open or shut; null when it is none of them.
    std::shared_ptr<Sprite> UnhappyFace() const;
    Image* Face() const;
};
