// An area where falling topping pieces end: a piece that reaches it is gone.
#pragma once

#include "engine/Component.h"

class SprinkleDropController : public Behaviour {
public:
    void OnTriggerEnter(Collider2D& other) override;
};
