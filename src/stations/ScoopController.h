// The ice scoop on the "Ice & Fruits" place: carried over the serving cup or the blender and let
// go, it tips its load of ice in, swings back home and takes a fresh load from the bin.
#pragma once

#include <string>

#include "engine/Routine.h"
#include "stations/Draggable.h"

class ScoopController : public Draggable {
public:
    std::string pIce = "Prefabs/Ices";  // a load of ice: pieces with shapes and bodies
    Vec3 initIcePos{};                  // where the load rests on the scoop, world
    // Half the width of the serving cup's opening, inside its walls (world units).
    float rimHalfWidth = 0.5f;

    // Creation: a load of ice on the scoop, and both homes.
    void Awake() override;
    // Picked up unless something is on its way in or a popup is shown.
    void OnPointerDown(const PointerEvent& e) override;
    // Follows the pointer, depth and all.
    void OnPointerDrag(const PointerEvent& e) override;
    // Pours into the cup or the blender when they take the ice; otherwise home.
    void OnPointerUp(const PointerEvent& e) override;

    // A new load "Ices" on the scoop, its pieces still and not colliding.
    GameObject* GenerateIce();

    Routine PourCup();
    Routine PourMixer();
    Routine PourInit();

private:
    GameObject* Load() const;
    // Brings each cube of `load` over the opening of the cup standing at `cupX` (world).
    void GatherOver(GameObject& load, float cupX) const;
};
