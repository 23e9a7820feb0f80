// A shot cup of the coffee machine shows its shot: the espresso rises while the port pulls it,
// stands with its crema while it waits, and runs out while the cup is tipped over the serving
// cup. The picture changes in a few steps, each drawn once and kept.
#pragma once

#include <array>
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;
class Sprite;

class ShotContents : public Behaviour {
public:
    // How many steps the level moves in between empty and a full shot.
    static constexpr int kSteps = 8;

    // Puts the shot on `shotCup` (named "Cup_<port>"), drawn just over the cup's own sprite.
    static ShotContents* Attach(GameObject* shotCup);

    Ref<GameObject> shot;
    int port = 0;

    // The level from the port's state; the picture changes only when its step does.
    void Update() override;

    // The step shown for the port's state: `since` is how long the shot has been running in
    // (pulling) or out (tipped), in seconds.
    static int StepOf(bool extracting, bool full, bool tipped, float since);

private:
    std::array<std::shared_ptr<Sprite>, kSteps + 1> m_steps;
    int m_shown = -1;
    int m_phase = 0;  // 0 resting, 1 pulling, 2 tipped
    float m_since = 0;
};
