/*
 * Keeps the member list and turns the other toggles off when one goes on. Toggle registers itself
 * and calls NotifyOn, which answers through Toggle::Set; switching off does not call the group
 * again, so the exchange ends there.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

void ToggleGroup::Register(Toggle* t) {
    // Empty references are dropped at each join, and a toggle already listed is not added twice.
    std::erase_if(m_toggles, [](const Ref<Toggle>& r) { return !r; });
    if (std::find(m_toggles.begin(), m_toggles.end(), t) == m_toggles.end())
        m_toggles.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase_if(m_toggles, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (auto& r : m_toggles)
        if (Toggle* t = r.Get(); t && t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::NotifyOn(Toggle* on, bool notify) {
    // A listener may change the group; walk a copy.
    const auto members = m_toggles;
    for (auto& r : members) {
        Toggle* t = r.Get();
        if (!t || t == on || !t->isOn()) continue;
        t->Set(false, notify);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const auto members = m_toggles;
    for (auto& r : members)
        if (Toggle* t = r.Get()) t->Set(false, notify);
}

void ToggleGroup::Start() {
    if (allowSwitchOff || AnyTogglesOn()) return;
    for (auto& r : m_toggles)
        if (Toggle* t = r.Get()) {
            // The first live member in joining order is chosen, and its listener is notified.
            t->SetIsOn(true);
            return;
        }
}
