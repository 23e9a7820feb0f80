/*
 * Runs an on/off control whose pointer hooks feed Click and the image's tint. Every change of
 * state goes through Set, which updates the checkmark, then the group, then the listener. The
 * group calls back into Set to turn other members off.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

Toggle::~Toggle() = default;

Image* Toggle::Target() {
    if (!targetImage) targetImage = go().GetComponent<Image>();
    return targetImage.Get();
}

bool Toggle::HitTest(Vec2 world) const {
    if (!raycastTarget) return false;
    // Being const, this looks the image up without storing it, unlike Target().
    const Image* own = targetImage.Get();
    if (!own) own = go().GetComponent<Image>();
    // An image on another object does not define the press area; the toggle's own rectangle does.
    if (own && own->gameObject() == gameObject()) return own->WorldRect().Contains(world);
    return WorldRect().Contains(world);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.Get(); old && old != group) old->Unregister(this);
    m_group = group;
    if (group) {
        group->Register(this);
        if (m_isOn) group->NotifyOn(this);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == m_isOn) {
        // Setting the same value still brings the checkmark into line, but tells neither group nor
        // listener.
        SyncCheckmark();
        return;
    }
    // Stored before the group is told, so a listener of another member already finds this toggle
    // on.
    m_isOn = on;
    SyncCheckmark();
    // The others go off before anyone hears of this one, so listeners see a consistent group.
    if (on)
        if (ToggleGroup* g = m_group.Get()) g->NotifyOn(this, notify);
    if (notify && onValueChanged) onValueChanged(on);
}

void Toggle::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    ToggleGroup* g = m_group.Get();
    if (m_isOn && g && !g->allowSwitchOff) return;
    SetIsOn(!m_isOn);
}

void Toggle::SyncCheckmark() {
    if (GameObject* mark = checkmark.Get()) mark->SetActive(m_isOn);
}

void Toggle::OnWidgetDown(const PointerEvent&) {
    if (!interactable) return;
    m_held = m_hover = true;
    ApplyLook();
}

void Toggle::OnWidgetUp(const PointerEvent&) {
    m_held = false;
    ApplyLook();
}

void Toggle::OnWidgetEnter(const PointerEvent&) {
    m_hover = true;
    ApplyLook();
}

void Toggle::OnWidgetExit(const PointerEvent&) {
    m_hover = false;
    ApplyLook();
}

void Toggle::OnWidgetClick(const PointerEvent&) {
    Click();
}

void Toggle::OnDisable() {
    m_held = m_hover = false;
    if (Image* t = targetImage.Get()) t->SetStateTint(Color::White());
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = m_group.Get()) g->Unregister(this);
}

void Toggle::ApplyLook() {
    Image* t = Target();
    if (!t) return;
    // The pressed tint needs both flags: leaving while held restores white, and coming back
    // darkens it again.
    t->SetStateTint(!interactable         ? disabledTint
                    : (m_held && m_hover) ? pressedTint
                                          : Color::White());
}
