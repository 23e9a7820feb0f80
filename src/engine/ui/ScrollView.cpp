/*
 * Keeps one scroll offset, held between zero and the content's overflow past the viewport, and
 * places the content object from it. Drags, wheel turns, coasting and the setters all go through
 * SetScroll, which clamps, moves the content, then reports a change. A press records where pointer
 * and scroll began; drags work from that record and measure the speed that Update coasts on after
 * the release.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/GameClock.h"
#include "engine/Pointer.h"

namespace {
// Below this speed (canvas units per second) coasting stops.
constexpr float kRestSpeed = 1.f;
}  // namespace

Vec2 ScrollView::MaxScroll() const {
    return {horizontal ? std::fmax(0.f, m_contentSize.x - size.x) : 0.f,
            vertical ? std::fmax(0.f, m_contentSize.y - size.y) : 0.f};
}

Vec2 ScrollView::Clamped(Vec2 s) const {
    const Vec2 m = MaxScroll();
    // NaN fails both comparisons and would pass through as the scroll, so it becomes 0 first.
    auto c = [](float v, float hi) { return std::isnan(v) ? 0.f : v < 0 ? 0.f : v > hi ? hi : v; };
    return {c(s.x, m.x), c(s.y, m.y)};
}

void ScrollView::SetContentSize(Vec2 s) {
    m_contentSize = {std::fmax(0.f, s.x), std::fmax(0.f, s.y)};
    // Shrunken content can leave the old scroll past the new end; clamping it again may call
    // onValueChanged.
    SetScroll(m_scroll);
}

void ScrollView::SetScroll(Vec2 s) {
    const Vec2 next = Clamped(s);
    const bool changed = !(next == m_scroll);
    m_scroll = next;
    Apply();
    if (changed && onValueChanged) onValueChanged(m_scroll);
}

float ScrollView::verticalNormalizedPosition() const {
    const float m = MaxScroll().y;
    return m <= 0 ? 1.f : 1.f - m_scroll.y / m;
}

void ScrollView::SetVerticalNormalizedPosition(float t) {
    SetScroll({m_scroll.x, (1.f - t) * MaxScroll().y});
}

void ScrollView::StopMovement() {
    m_velocity = {};
    RequestFrames(false);
}

void ScrollView::Apply() {
    GameObject* c = content.Get();
    if (!c || !gameObject()) return;
    // With size 200 by 100, a centred pivot and scroll (0, 30), the corner goes to (-100, 80), 30
    // above the viewport's top.
    const Vec2 upperLeft{-pivot.x * size.x - m_scroll.x, (1.f - pivot.y) * size.y + m_scroll.y};
    const Vec3 world = go().LocalToWorld().Apply({upperLeft.x, upperLeft.y, 0});
    c->SetPosition({world.x, world.y, c->position().z});
}

Vec2 ScrollView::LocalPoint(Vec3 world) const {
    return go().LocalToWorld().Inverse().Apply(world).xy();
}

void ScrollView::OnWidgetDown(const PointerEvent& e) {
    m_dragging = true;
    StopMovement();
    m_pressLocal = m_lastLocal = LocalPoint(e.world);
    m_pressScroll = m_scroll;
}

void ScrollView::OnWidgetDrag(const PointerEvent& e) {
    if (!m_dragging) return;
    const Vec2 p = LocalPoint(e.world);
    const Vec2 d = p - m_pressLocal;
    // Measured from the press, so a pointer dragged past an end must come back that far before the
    // content moves again.
    SetScroll({horizontal ? m_pressScroll.x - d.x : m_scroll.x,
               vertical ? m_pressScroll.y + d.y : m_scroll.y});
    // Menus scroll while the game is paused, so speed is measured on real time.
    const float dt = GameClock::unscaledDeltaTime();
    if (dt > 0) {
        // A pointer held still gives zero here, halving the speed each frame, so a pause before
        // release weakens the throw.
        const Vec2 frameVelocity{-(p.x - m_lastLocal.x) / dt, (p.y - m_lastLocal.y) / dt};
        // Smoothed, so one jittery frame does not decide the throw.
        m_velocity = Vec2{Lerp(m_velocity.x, frameVelocity.x, 0.5f),
                          Lerp(m_velocity.y, frameVelocity.y, 0.5f)};
    }
    m_lastLocal = p;
}

void ScrollView::OnWidgetUp(const PointerEvent&) {
    m_dragging = false;
    if (!inertia) m_velocity = {};
    RequestFrames(inertia && m_velocity.Length() > kRestSpeed);
}

bool ScrollView::OnWidgetWheel(Vec2 notches) {
    if (m_dragging) return true;  // the finger on the list decides where it is
    const float across = horizontal && !vertical && notches.x == 0 ? -notches.y : notches.x;
    const Vec2 before = m_scroll;
    StopMovement();
    SetScroll({horizontal ? m_scroll.x + across * wheelStep : m_scroll.x,
               vertical ? m_scroll.y - notches.y * wheelStep : m_scroll.y});
    // False at an end lets InputSystem offer the turn to a widget further out.
    return !(m_scroll == before);
}

void ScrollView::Update() {
    if (m_dragging || !inertia || m_velocity.Length() <= kRestSpeed) {
        if (!m_dragging) StopMovement();
        return;
    }
    const float dt = GameClock::unscaledDeltaTime();
    const Vec2 before = m_scroll;
    SetScroll(m_scroll + m_velocity * dt);
    // The power makes the decay independent of frame rate: at 0.135, a speed of 100 falls to 13.5
    // after one second.
    m_velocity = m_velocity * std::pow(decelerationRate, dt);
    // Hitting an end stops that axis.
    if (m_scroll.x == before.x) m_velocity.x = 0;
    if (m_scroll.y == before.y) m_velocity.y = 0;
    if (m_velocity.Length() <= kRestSpeed) StopMovement();
}
