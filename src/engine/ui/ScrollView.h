// A scroll view: its own rectangle is the viewport, and the content object below it is dragged
// within it, vertically and/or horizontally, never past its ends. Descendants draw and take
// presses only inside the viewport. A drag that began on a button or toggle in the list becomes
// a scroll once the pointer has travelled a little (see InputSystem), so a list of buttons still
// scrolls. After a release the content coasts and slows down. The mouse wheel over the list, or
// over anything in it, scrolls it by steps.
//
// Units are canvas units in the scroll view's object. The content's origin is its upper-left
// corner: its children sit at x >= 0 and y <= 0, and at scroll (0, 0) that corner is at the
// viewport's upper-left.
#pragma once

#include <functional>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Widget.h"

class ScrollView : public Widget {
public:
    bool vertical = true;
    bool horizontal = false;
    // Keeps moving after a release, losing this share of its speed per second.
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Canvas units one notch of the wheel moves the content.
    float wheelStep = 120.f;
    Ref<GameObject> content;
    // Called with the new scroll whenever it changes.
    std::function<void(Vec2)> onValueChanged;

    ScrollView() { clipChildren = true; }

    Vec2 contentSize() const { return m_contentSize; }
    void SetContentSize(Vec2 size);
    // How far the content has moved: x to the left, y upwards; within 0..MaxScroll().
    Vec2 scroll() const { return m_scroll; }
    void SetScroll(Vec2 scroll);
    Vec2 MaxScroll() const;
    // 1 at the top, 0 at the bottom (1 when the content fits).
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float t);
    void ScrollToTop() { SetScroll({0, 0}); }
    Vec2 velocity() const { return m_velocity; }
    void StopMovement();

    bool ReceivesPointer() const override { return true; }

    void Draw(Renderer&) override {}
    void Start() override { Apply(); }
    void Update() override;
    void OnWidgetDown(const PointerEvent& e) override;
    void OnWidgetDrag(const PointerEvent& e) override;
    void OnWidgetUp(const PointerEvent& e) override;
    // A list that only runs sideways takes the usual up-and-down wheel as well; at its end a
    // turn that way is left to the list around it.
    bool OnWidgetWheel(Vec2 notches) override;
    void OnDisable() override {
        m_dragging = false;
        StopMovement();
    }

private:
    Vec2 LocalPoint(Vec3 world) const;
    void Apply();
    Vec2 Clamped(Vec2 s) const;

    Vec2 m_contentSize{};
    Vec2 m_scroll{};
    Vec2 m_velocity{};
    Vec2 m_pressLocal{}, m_pressScroll{}, m_lastLocal{};
    bool m_dragging = false;
};
