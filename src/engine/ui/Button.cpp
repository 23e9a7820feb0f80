#include "engine/ui/Button.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/InputSystem.h"

Image* Button::Target() {
    if (!targetImage) targetImage = go().GetComponent<Image>();
    return targetImage.Get();
}

Rect Button::HitRect() const {
    const Image* own = targetImage.Get();
    if (!own) own = go().GetComponent<Image>();
    return own && own->gameObject() == gameObject() ? own->WorldRect() : WorldRect();
}

bool Button::HitTest(Vec2 world) const {
    return raycastTarget && HitRect().Contains(world);
}

void Button::Press() {
    // A key press stands for a whole tap: what acts on touch hears it before the click.
    if (!interactable || !isActiveAndEnabled() || !TapReaches()) return;
    if (onDown) onDown();
    Notify(PointerPhase::Down);
    Notify(PointerPhase::Up);
    if (onClick) onClick();
}

bool Button::TapReaches() const {
    World* world = World::Current();
    const InputSystem* input = world ? world->System<InputSystem>() : nullptr;
    if (!input) return true;
    const Rect area = HitRect();
    return input->WidgetAt(*world, {area.x + area.w / 2, area.y + area.h / 2}) == this;
}

void Button::OnWidgetEnter(const PointerEvent&) {
    m_hover = true;
    ApplyLook();
    Notify(PointerPhase::Enter);
}

void Button::OnWidgetExit(const PointerEvent&) {
    m_hover = false;
    ApplyLook();
    Notify(PointerPhase::Exit);
}

void Button::OnWidgetDown(const PointerEvent&) {
    if (!interactable) return;
    m_held = true;
    // A press can come without a move before it (touch, the automation driver).
    m_hover = true;
    ApplyLook();
    if (onDown) onDown();
    Notify(PointerPhase::Down);
}

void Button::OnWidgetUp(const PointerEvent&) {
    m_held = false;
    ApplyLook();
    Notify(PointerPhase::Up);
}

void Button::Notify(PointerPhase phase) {
    // A listener may close the panel that holds the button, or subscribe another; the copy keeps
    // this round to the listeners there were when the event came.
    const auto listeners = pointerListeners;
    for (const auto& listener : listeners)
        if (listener) listener(phase);
}

void Button::OnWidgetClick(const PointerEvent&) {
    // The flag may have been cleared while the press was held.
    if (interactable && onClick) onClick();
}

void Button::OnDisable() {
    m_held = false;
    m_hover = false;
    RestoreScale();
    if (Image* t = targetImage.Get()) t->SetStateTint(Color::White());
}

void Button::RestoreScale() {
    if (!m_scaled) return;
    m_scaled = false;
    go().SetLocalScale(m_baseScale);
}

void Button::ApplyLook() {
    const bool pressed = ShowsPressed();
    switch (transition) {
        case Transition::ColorTint:
            RestoreScale();
            if (Image* t = Target())
                t->SetStateTint(!interactable ? disabledTint
                                : pressed     ? pressedTint
                                              : Color::White());
            break;
        case Transition::Scale:
            if (pressed && !m_scaled) {
                m_baseScale = go().localScale();
                m_scaled = true;
                go().SetLocalScale(m_baseScale * pressedScale);
            } else if (!pressed) {
                RestoreScale();
            }
            // A scaled button still greys out when it cannot be pressed.
            if (Image* t = Target()) t->SetStateTint(interactable ? Color::White() : disabledTint);
            break;
        case Transition::None:
            RestoreScale();
            break;
    }
}
