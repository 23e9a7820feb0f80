// One fruit from the fridge, dragged whole into the serving cup or the blender. On the shelf its
// pieces are still and do not collide; dropped in, they fall as bodies of their own. A fruit
// that has gone in takes no more presses.
#pragma once

#include <memory>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "stations/Draggable.h"

class Fruit;
class FridgeController;

class FruitController : public Draggable {
public:
    std::shared_ptr<Fruit> fruit;  // shared by every object of the same fruit
    Ref<GameObject> parent;        // the fridge: the fruit object's parent's parent

    void SetFruit(std::shared_ptr<Fruit> _fruit) { fruit = std::move(_fruit); }

    void Start() override;
    // Picked up from an open fridge while nothing else is on its way in; a copy takes its place
    // on the shelf.
    void OnPointerDown(const PointerEvent& e) override;
    // Into the cup or the blender when they take it; anywhere else it is gone (its copy already
    // stands on the shelf).
    void OnPointerUp(const PointerEvent& e) override;
    // Gone before it settled (the blender was emptied): the stations must not stay waiting.
    void OnDestroy() override;

    // Keeps the stations waiting while the fruit settles.
    Routine PourDelay(bool isM);

    // Seconds a fruit holds the stations after it is dropped in, and lives on in the cup.
    static constexpr float kSettle = 0.7f;
    static constexpr float kLifeInCup = 2.f;

private:
    FridgeController* Fridge();
    // Lets the pieces fall under `holder` as bodies of their own.
    void Release(GameObject* holder, bool masked);
    // Refused or let go over nothing: the fruit goes home and is gone.
    void Discard();
    // Frees the stations the drop held.
    void Settled();

    bool m_used = false;      // dropped into the cup or the blender
    bool m_settling = false;  // PourDelay has not freed the stations yet
    bool m_intoMixer = false;
};
