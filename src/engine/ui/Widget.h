// The base of interface widgets. A widget lives under the canvas; its size and position are in
// canvas units (1080 to the screen's height), its pivot in 0..1 of its size.
#pragma once

#include "engine/Drawable.h"
#include "engine/Math.h"

struct PointerEvent;

class Widget : public Drawable {
public:
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    // Whether presses stop at this widget (a label over a button usually says no).
    bool raycastTarget = true;
    // Descendant widgets draw, and take presses, only inside this widget's rectangle (a scroll
    // view's viewport).
    bool clipChildren = false;

    bool IsWidget() const override { return true; }
    // The widget's rectangle in world space (axis-aligned; rotation is ignored for picking).
    Rect WorldRect() const;
    bool WorldBounds(Rect& out) const override {
        out = WorldRect();
        return true;
    }
    virtual bool HitTest(Vec2 world) const { return raycastTarget && WorldRect().Contains(world); }
    // Whether the widget takes presses now (a disabled button still blocks what lies below).
    virtual bool Interactable() const { return true; }
    // Controls (buttons, toggles, sliders, scroll views) say yes: a press that hits a graphic on
    // their object or below it (the button's image, its icon) is theirs. A hit with no such
    // control above it goes to the widget hit.
    virtual bool ReceivesPointer() const { return false; }
    // The intersection of the rectangles of every shown ancestor widget that clips its children;
    // false when none does. Drawing and picking both stay inside it.
    bool ClipRect(Rect& out) const;

    // --- pointer hooks (only on the topmost raycast target under the pointer) ---
    // The pointer moved onto / off the widget.
    virtual void OnWidgetEnter(const PointerEvent&) {}
    virtual void OnWidgetExit(const PointerEvent&) {}
    // Pressed on the widget; released after a press that began on it (wherever it is now).
    virtual void OnWidgetDown(const PointerEvent&) {}
    virtual void OnWidgetUp(const PointerEvent&) {}
    // Released over the widget the press began on.
    virtual void OnWidgetClick(const PointerEvent&) {}
    // Every frame while a press that began on the widget is held (sliders, scroll views).
    virtual void OnWidgetDrag(const PointerEvent&) {}
    // The wheel turned `notches` over the widget or something inside it; true when it moved
    // something, false to leave the turn to the widgets around it.
    virtual bool OnWidgetWheel(Vec2 /*notches*/) { return false; }
};
