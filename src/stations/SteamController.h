// The steam pitcher by the coffee machine's wand: carried under the dispenser it is filled,
// back at the wand it can be steamed, and carried onto the serving cup it pours its drink in.
#pragma once

#include "engine/Routine.h"
#include "stations/Draggable.h"

class SteamController : public Draggable {
public:
    // The pitcher's place by the wand, local to the steam group.
    static constexpr Vec3 kHome{2.86f, -1.f, 0};
    static constexpr float kPourSeconds = 4.8f;

    // Back at its place by the wand, not carried.
    void SetPos();
    // Taken up unless it pours, the dispenser pours or the wand steams; taken up on its way home,
    // it stays in the hand.
    void OnPointerDown(const PointerEvent& e) override;
    // Under a free dispenser, onto the serving cup to pour, or home.
    void OnPointerUp(const PointerEvent& e) override;
    Routine Pour();

private:
    void GoHome();
    void FreeSpout();
};
