// One of the dispenser's buttons. Its name carries its role as the second underscore-separated
// part ("D_L", "D_R", "D_Drink"); a press hands that role to the dispenser it belongs to.
#pragma once

#include <string_view>

#include "engine/Component.h"

class DBtnController : public Behaviour {
public:
    void OnPointerDown(const PointerEvent& e) override;

    // The second underscore-separated part of `name`; empty when it has none.
    static std::string_view Role(std::string_view name);
};
