// Steam over the coffee machine once it has worked: when a port stops pulling a shot or the
// wand stops steaming, wisps rise from the machine's top for a while and then fade out. The
// wisps loop as ambient motion (drawn at the calm rate) and are hidden, costing nothing, at rest.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

class GameObject;

class MachineSteam : public Behaviour {
public:
    Ref<GameObject> o_Wisps;  // the looping wisps, hidden at rest

    // How long the machine steams after its last work, in game seconds.
    static constexpr float kSeconds = 6.f;

    // Every frame while the place is shown: watches the machine.
    void Update() override;
    bool Steaming() const { return m_left > 0; }

private:
    bool m_wasWorking = false;
    float m_left = 0;
};
