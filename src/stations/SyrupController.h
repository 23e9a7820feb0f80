// One syrup pump on the "Syrups" place: a press pumps one unit of its syrup into the serving
// cup, which slides under the pump for the stroke. One pump works at a time (GameMngr.isDoing).
#pragma once

#include <array>
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class GameObject;
class Syrup;

class SyrupController : public Behaviour {
public:
    // The syrups' colours, by ISyrup position (0-1 scale).
    static const std::array<Color, 7> kColors;

    Ref<GameObject> pump;  // child "Pump": the head that is pressed down
    Ref<GameObject> drop;  // child "Drop": the drop that falls into the cup
    std::shared_ptr<Syrup> syrup;

    void SetSyrup(std::shared_ptr<Syrup> record) { syrup = std::move(record); }
    // Before the first frame: the pump's parts, and the drop in the syrup's colour.
    void Start() override;
    // One stroke, unless another pump works, the cup is full or a popup is shown.
    void OnPointerDown(const PointerEvent& e) override;
    // The stroke: down with the drop falling, back up, the drop back in the nozzle.
    Routine Pump();
};
