// Turns the input queue into pointer and keyboard state and delivers presses, once per frame.
//
// Routing, in priority order:
//   1. Widgets. The topmost widget under the pointer that takes presses (front to back in the one
//      drawing order, inside its clip) is hit; the nearest control at or above it receives the
//      press (a button's image is the button). A control that is not interactable swallows it.
//      The receiver gets down, a drag every held frame, up, and a click when the release is over
//      it again. Enter and exit follow the pointer.
//   2. Colliders. Otherwise the topmost object with an enabled collider under the pointer (by the
//      drawing order of its drawable; objects without one lie below every drawable, later in the
//      hierarchy on top) gets OnPointerDown on each enabled behaviour, OnPointerDrag every frame
//      while held after that (moved or not), and OnPointerUp on release wherever the pointer is.
// The wheel turns where the pointer is: the innermost widget at or above the widget hit there
// that takes it (a scroll view) hears it; colliders never do.
// Several events in one frame are handled in order, so a press and release in the same frame
// still click. Drags start the frame after the press. A target destroyed or hidden mid-press
// simply hears nothing more.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Drawable.h"
#include "engine/GameObject.h"
#include "engine/InputQueue.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Pointer.h"
#include "engine/World.h"
#include "engine/ui/Widget.h"

class InputSystem : public WorldSystem {
public:
    // Canvas units a press on a button or toggle inside a scroll view travels before the press
    // becomes a scroll of the list.
    static constexpr float kScrollSlop = 16.f;

    void Input(World& world) override;
    // Held presses deliver drags every frame.
    bool Live() const override { return m_held; }
    void SceneUnloading(World&) override;

    // What a press at a world point would reach: the receiving widget (null when no widget is
    // hit; `hit` gets the widget hit), or else the collider object.
    Widget* WidgetAt(const World& world, Vec2 point, Widget** hit = nullptr) const;
    GameObject* ColliderObjectAt(const World& world, Vec2 point) const;

    // The current press's receiver (null when none, swallowed, or gone).
    Widget* PressedWidget() const { return m_pressedWidget.Get(); }
    GameObject* PressedObject() const { return m_pressedObject.Get(); }
    Widget* HoveredWidget() const { return m_hovered.Get(); }

private:
    // The drawing order, collected once and again only after a hook may have changed the scene
    // (destroyed objects stay in memory to the frame's end, so the entries stay readable).
    const std::vector<Drawable*>& Order(const World& world);
    Widget* PickWidget(const World& world, Vec2 point, Widget** hit);
    PointerEvent Event() const;
    void Press(World& world);
    void Release(World& world);
    void UpdateHover(World& world);
    void DeliverDrag(World& world);
    void Wheel(World& world, Vec2 notches);

    Vec2 m_screen{};
    bool m_held = false;
    std::uint64_t m_pressFrame = 0;
    Vec3 m_pressWorld{};
    Vec2 m_pressScreen{};
    Ref<Widget> m_pressedWidget;
    Ref<GameObject> m_pressedObject;
    Ref<Widget> m_hovered;
    std::vector<Drawable*> m_order;
    bool m_orderFresh = false;
};
