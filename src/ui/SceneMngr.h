// Switches scenes by their place in the build's scene list and ends the program. One per scene
// that needs it; it does not survive a scene load.
#pragma once

#include "engine/Component.h"

class SceneMngr : public Behaviour {
public:
    static inline SceneMngr* instance = nullptr;
    static SceneMngr* Instance() { return instance; }

    void Awake() override;
    void OnDestroy() override;

    // Replaces the current scene with scene `idx` at the end of this frame.
    void Move(int idx);
    void Quit();
};
