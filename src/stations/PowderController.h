// One powder jar on the "Powders" place. The jar stays put; a press takes up its spoon, which
// follows the finger, and a release over the serving cup tips one spoonful in. One spoon pours
// at a time (GameMngr.curSpkPowder).
#pragma once

#include <array>
#include <memory>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "stations/Draggable.h"

class GameObject;
class Powder;

class PowderController : public Draggable {
public:
    // The powders' colours, by IPowder position (0-1 scale).
    static const std::array<Color, 8> kColors;

    Ref<GameObject> spoon;       // child "Spoon"
    Ref<GameObject> spoonInner;  // the spoon's first child: the heap of powder on it
    Vec3 initSpoonPos{};         // world position of the spoon at rest
    std::shared_ptr<Powder> powder;

    // Stores the record and dresses the jar in its colour and title.
    void SetPowder(std::shared_ptr<Powder> record);
    // Before the first frame, once the row has placed the jar: the spoon's rest position.
    void Start() override;
    // Takes up the spoon, unless a spoon pours or a popup is shown; taken up on its way back,
    // it stays in the hand.
    void OnPointerDown(const PointerEvent& e) override;
    // The spoon, not the jar, follows the finger.
    void OnPointerDrag(const PointerEvent& e) override;
    // Over the cup with room the spoon tips its powder in; anywhere else it is back at once.
    void OnPointerUp(const PointerEvent& e) override;

    void SetSpoonOrder(short order);
    // The spoonful goes in, and the spoon goes back to the jar.
    Routine Pour();

private:
    void SpoonHome();
};
