// The blender's jug: once a blend is finished it is carried over the serving cup and let go to
// pour.
#pragma once

#include "stations/Draggable.h"

class MixerContainerController : public Draggable {
public:
    // Picked up only holding a finished blend, and not under a popup.
    void OnPointerDown(const PointerEvent& e) override;
    // Follows the pointer while the blend waits.
    void OnPointerDrag(const PointerEvent& e) override;
    // Only the cup's target counts; the tag is not looked at.
    void OnTriggerEnter(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;
    // Over a cup with room for the whole blend it pours; otherwise home.
    void OnPointerUp(const PointerEvent& e) override;

    // Where the jug's lip is held to pour: left of the middle of the cup's opening.
    static constexpr float kLipSide = -0.3f;
};
