#include "engine/ui/InputSystem.h"

#include <functional>
#include <unordered_map>

#include "engine/Camera.h"
#include "engine/DrawOrder.h"
#include "engine/Drawable.h"
#include "engine/GameClock.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"

namespace {

bool Usable(const Behaviour* b) {
    return b && b->Alive() && b->isActiveAndEnabled();
}

// Calls fn on every enabled behaviour of the object. A hook may add or destroy components, so
// the list is taken first and each entry checked again before its call.
void EachBehaviour(GameObject& go, const std::function<void(Behaviour&)>& fn) {
    std::vector<Ref<Behaviour>> list;
    for (auto& c : go.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->Alive()) list.emplace_back(b);
    for (auto& r : list)
        if (Behaviour* b = r.Get(); Usable(b)) fn(*b);
}

// The control that takes a press on `hit`: the first on the hit's own object, else the nearest
// above it; the hit itself when there is none.
Widget* ReceiverFor(Widget* hit) {
    if (hit->ReceivesPointer()) return hit;
    for (GameObject* go = hit->gameObject(); go; go = go->parent())
        for (auto& c : go->components())
            if (auto* w = dynamic_cast<Widget*>(c.get()); Usable(w) && w->ReceivesPointer())
                return w;
    return hit;
}

ScrollView* EnclosingScrollView(const Widget* w) {
    for (GameObject* go = w->gameObject()->parent(); go; go = go->parent())
        if (auto* sv = go->GetComponent<ScrollView>(); Usable(sv)) return sv;
    return nullptr;
}

Widget* WidgetIn(const std::vector<Drawable*>& order, Vec2 point, Widget** hitOut) {
    if (hitOut) *hitOut = nullptr;
    // Topmost first. Reverse iterators: clang 14, which builds the fuzzers, cannot compile
    // libstdc++ 12's std::views::reverse.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {  // NOLINT(modernize-loop-convert)
        if (!(*it)->IsWidget()) break;                          // widgets come after every sprite
        auto* w = static_cast<Widget*>(*it);
        if (!Usable(w) || !w->HitTest(point)) continue;
        if (Rect clip; w->ClipRect(clip) && !clip.Contains(point)) continue;
        if (hitOut) *hitOut = w;
        return ReceiverFor(w);
    }
    return nullptr;
}

GameObject* ColliderIn(const World& world, const std::vector<Drawable*>& order, Vec2 point) {
    // Without a drawable an object ranks below all of them; among those, hierarchy decides.
    std::unordered_map<const GameObject*, int> drawRank;
    for (std::size_t i = 0; i < order.size(); ++i)
        drawRank[order[i]->gameObject()] = static_cast<int>(i);
    GameObject* top = nullptr;
    int topDrawn = -1, topHier = -1, index = 0;
    world.ForEachObject(
        [&](GameObject& go) {
            const int hier = index++;
            bool hit = false;
            for (auto& c : go.components()) {
                auto* col = dynamic_cast<Collider2D*>(c.get());
                if (col && col->Alive() && col->enabled() && col->OverlapPoint(point)) {
                    hit = true;
                    break;
                }
            }
            if (!hit) return;
            const auto ranked = drawRank.find(&go);
            const int drawn = ranked == drawRank.end() ? -1 : ranked->second;
            if (drawn > topDrawn || (drawn == topDrawn && hier > topHier)) {
                top = &go;
                topDrawn = drawn;
                topHier = hier;
            }
        },
        true);
    return top;
}

}  // namespace

PointerEvent InputSystem::Event() const {
    return {m_screen, Camera::ScreenToWorld(m_screen), m_held};
}

Widget* InputSystem::WidgetAt(const World& world, Vec2 point, Widget** hitOut) const {
    std::vector<Drawable*> order;
    DrawOrder::Collect(world, order);
    return WidgetIn(order, point, hitOut);
}

GameObject* InputSystem::ColliderObjectAt(const World& world, Vec2 point) const {
    std::vector<Drawable*> order;
    DrawOrder::Collect(world, order);
    return ColliderIn(world, order, point);
}

const std::vector<Drawable*>& InputSystem::Order(const World& world) {
    if (!m_orderFresh) {
        DrawOrder::Collect(world, m_order);
        m_orderFresh = true;
    }
    return m_order;
}

Widget* InputSystem::PickWidget(const World& world, Vec2 point, Widget** hit) {
    return WidgetIn(Order(world), point, hit);
}

void InputSystem::Input(World& world) {
    const std::vector<InputEvent> events = InputQueue::Drain();
    m_orderFresh = false;
    std::vector<Key> keys;
    bool down = false, up = false, movedSinceHover = false;
    // A press or a release happens where the pointer is now, and ends a press still held.
    auto releaseAt = [&](Vec2 screen) {
        m_screen = screen;
        UpdateHover(world);
        movedSinceHover = false;
        if (m_held) {
            Release(world);
            up = true;
        }
    };
    for (const InputEvent& e : events) {
        switch (e.kind) {
            case InputEvent::Kind::PointerMove:
                m_screen = e.screen;
                movedSinceHover = true;
                break;
            case InputEvent::Kind::PointerDown:
                // A second press without a release (a lost event) ends the first one.
                releaseAt(e.screen);
                Press(world);
                down = true;
                break;
            case InputEvent::Kind::PointerUp:
                releaseAt(e.screen);
                break;
            case InputEvent::Kind::KeyDown:
                keys.push_back(e.key);
                break;
            case InputEvent::Kind::Wheel:
                Wheel(world, e.wheel);
                break;
        }
        Pointer::Set(m_screen, m_held, down, up);
    }
    if (movedSinceHover) UpdateHover(world);
    Pointer::Set(m_screen, m_held, down, up);
    Keyboard::SetPressed(std::move(keys));
    if (m_held && GameClock::frameCount() > m_pressFrame) DeliverDrag(world);
}

void InputSystem::Press(World& world) {
    m_held = true;
    m_pressFrame = GameClock::frameCount();
    m_pressScreen = m_screen;
    m_pressedWidget = nullptr;
    m_pressedObject = nullptr;
    const PointerEvent ev = Event();
    m_pressWorld = ev.world;

    Widget* hit = nullptr;
    Widget* receiver = PickWidget(world, ev.world.xy(), &hit);
    if (hit) {
        // A widget that cannot take the press still keeps it from the scene below.
        if (receiver && receiver->Interactable()) {
            m_pressedWidget = receiver;
            receiver->OnWidgetDown(ev);
            m_orderFresh = false;
        }
        return;
    }
    if (GameObject* go = ColliderIn(world, Order(world), ev.world.xy())) {
        m_pressedObject = go;
        EachBehaviour(*go, [&](Behaviour& b) { b.OnPointerDown(ev); });
        m_orderFresh = false;
    }
}

void InputSystem::Release(World& world) {
    m_held = false;
    const PointerEvent ev = Event();
    if (Widget* w = m_pressedWidget.Get()) {
        m_pressedWidget = nullptr;
        // Where the release lands is read before Up runs, which may rearrange the screen.
        const bool overIt = PickWidget(world, ev.world.xy(), nullptr) == w;
        if (Usable(w)) w->OnWidgetUp(ev);
        if (overIt && Usable(w)) w->OnWidgetClick(ev);
        m_orderFresh = false;
    }
    if (GameObject* go = m_pressedObject.Get()) {
        m_pressedObject = nullptr;
        EachBehaviour(*go, [&](Behaviour& b) { b.OnPointerUp(ev); });
        m_orderFresh = false;
    }
}

void InputSystem::DeliverDrag(World&) {
    m_orderFresh = false;
    const PointerEvent ev = Event();
    if (Widget* w = m_pressedWidget.Get(); Usable(w)) {
        // A list of buttons must still scroll: past a little travel the press goes to the list.
        if (dynamic_cast<Button*>(w) || dynamic_cast<Toggle*>(w)) {
            const float travel = (ev.world - m_pressWorld).xy().Length() * Canvas::kUnitsPerWorld;
            ScrollView* sv = EnclosingScrollView(w);
            if (sv && travel > kScrollSlop && !(sv->MaxScroll() == Vec2{})) {
                PointerEvent start{m_pressScreen, m_pressWorld, true};
                w->OnWidgetUp(ev);
                m_pressedWidget = sv;
                sv->OnWidgetDown(start);
                w = sv;
            }
        }
        w->OnWidgetDrag(ev);
    }
    if (GameObject* go = m_pressedObject.Get())
        EachBehaviour(*go, [&](Behaviour& b) { b.OnPointerDrag(ev); });
}

void InputSystem::Wheel(World& world, Vec2 notches) {
    Widget* hit = nullptr;
    PickWidget(world, Camera::ScreenToWorld(m_screen).xy(), &hit);
    // The turn goes to the innermost widget at or above the one hit that takes it (a list of
    // buttons scrolls from over any of them); what a popup's backdrop covers never hears it.
    for (GameObject* go = hit ? hit->gameObject() : nullptr; go; go = go->parent())
        for (auto& c : go->components())
            if (auto* w = dynamic_cast<Widget*>(c.get()); Usable(w) && w->OnWidgetWheel(notches)) {
                m_orderFresh = false;
                return;
            }
}

void InputSystem::UpdateHover(World& world) {
    Widget* now = PickWidget(world, Camera::ScreenToWorld(m_screen).xy(), nullptr);
    Widget* before = m_hovered.Get();
    if (now == before) return;
    const PointerEvent ev = Event();
    m_hovered = now;
    if (Usable(before)) before->OnWidgetExit(ev);
    if (Usable(now)) now->OnWidgetEnter(ev);
    m_orderFresh = false;
}

void InputSystem::SceneUnloading(World&) {
    m_pressedWidget = nullptr;
    m_pressedObject = nullptr;
    m_hovered = nullptr;
}
