// The blender's button: a press starts a blend of what is in the jug, and the button glows
// while it runs.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

class MixerBtnController : public Behaviour {
public:
    void OnPointerDown(const PointerEvent& e) override;
    Routine ChangeColor();
};
