// Fills its object's text label from the language table when the label starts. The label keeps
// that text: a later change of language shows only in the next scene.
#pragma once

#include <cstdint>

#include "engine/Component.h"

class CText : public Behaviour {
public:
    CText() = default;
    explicit CText(std::int32_t k) : key(k) {}

    std::int32_t key = 0;  // set in the scene

    void Start() override;
};
