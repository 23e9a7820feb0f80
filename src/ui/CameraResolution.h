// Keeps the world camera at 16:9 on whatever screen the game starts on: bars above and below or
// left and right, never a stretched picture. Put one in each scene.
#pragma once

#include "engine/Component.h"

class CameraResolution : public Behaviour {
public:
    void Awake() override;
};
