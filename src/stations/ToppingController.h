// A topping bottle on the "Toppings" place. Carried over the cup it tips and sprinkles: one unit
// goes in 0.4 s after it tips, and 22 pieces fall, 0.1 s apart. Pulled away, or home, it stops.
// One bottle sprinkles at a time (GameMngr.curSpkTopping); the sprinkling one can be taken up
// again, even under a popup.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "stations/Draggable.h"

class GameObject;
class Topping;

class ToppingController : public Draggable {
public:
    static constexpr int kPieces = 22;
    static constexpr float kTipSeconds = 0.4f, kPieceSeconds = 0.1f, kPieceLife = 1.3f;
    static const std::array<Color32, 4> kRainbow;

    bool sprinkle = false;  // the sprinkle routine runs
    std::shared_ptr<Topping> topping;
    std::string particle;             // template of one piece; empty when there is none
    Ref<GameObject> parent;           // "Sprinkles", which holds the falling pieces
    std::array<Color32, 4> colors{};  // the rainbow's pieces; filled for the rainbow alone

    void SetTopping(std::shared_ptr<Topping> record);
    // Before the first frame, once the row has placed it: home, the pieces' holder, and the grip
    // it is taken up again by while a popup is shown.
    void Start() override;
    void OnDestroy() override;
    void OnPointerDown(const PointerEvent& e) override;
    // Over a drop target while carried, with room in the cup, it starts sprinkling.
    void OnTriggerEnter(Collider2D& other) override;
    // Pulled off what it touched, a sprinkling bottle stops and goes home.
    void OnTriggerExit(Collider2D& other) override;
    // Let go over the cup while sprinkling it stays until the sprinkle ends; else home.
    void OnPointerUp(const PointerEvent& e) override;

    // Whether this bottle sprinkles while a popup's backdrop is shown: it alone is taken up
    // then.
    bool SprinklingUnderBackdrop() const;

    // Home, upright and idle; its sprinkle stops.
    void Init();
    Routine SprinkleTopping();

private:
    // Home and idle, leaving the routine to end by itself.
    void Rest();
    void EmitPiece();
    void MakeGrip();
    // Contacts that do not end a sprinkle: the falling pieces, the cup's body and the area at
    // its bottom that takes the pieces.
    static bool Ignored(const Collider2D& other);

    Ref<GameObject> m_grip;
};
