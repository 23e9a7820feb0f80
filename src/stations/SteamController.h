// The steam pitcher by the coffee machine's wand. For now it only goes home when the
// "Coffee & Drink" place is prepared for an order; carrying it and pouring steamed milk come with
// the coffee machine's station, so a press on it does nothing yet.
#pragma once

#include "stations/Draggable.h"

class SteamController : public Draggable {
public:
    // The pitcher's place by the wand, local to the steam group.
    static constexpr Vec3 kHome{2.86f, -1.f, 0};

    void OnPointerDown(const PointerEvent&) override {}
    // Back at its place by the wand, not carried.
    void SetPos();
};
