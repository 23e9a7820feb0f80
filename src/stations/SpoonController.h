// The spoon of a powder jar: it owns the trigger area that meets the drop targets, and tells its
// jar which one it is over.
#pragma once

#include "engine/Component.h"

class SpoonController : public Behaviour {
public:
    // A "Drop" area begins or stops touching the spoon.
    void OnTriggerEnter(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;
};
