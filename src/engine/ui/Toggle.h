// An on/off control. A click flips it, except that a toggle of a group that may not be switched
// off stays on when clicked (another toggle of the group takes over instead). Its checkmark object
// is shown exactly while it is on.
#pragma once

#include <functional>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"

class ToggleGroup;

class Toggle : public Widget {
public:
    bool interactable = true;
    // Called with the new value whenever it changes (by a click or by SetIsOn).
    std::function<void(bool)> onValueChanged;
    // The object that marks the on state.
    Ref<GameObject> checkmark;
    // Darkened while held, greyed while not interactable; an image on the same object when unset.
    Ref<Image> targetImage;
    Color pressedTint = Color::FromBytes(200, 200, 200);
    Color disabledTint = Color::FromBytes(200, 200, 200, 128);

    ~Toggle() override;

    bool isOn() const { return m_isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    // Joins (or with null leaves) a group; joining while on turns the group's other toggles off.
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return m_group.Get(); }

    bool Interactable() const override { return interactable; }
    bool ReceivesPointer() const override { return true; }
    bool HitTest(Vec2 world) const override;

    // What a click does, for keyboard shortcuts and the automation driver.
    void Click();

    void Draw(Renderer&) override {}
    void Start() override { SyncCheckmark(); }
    void OnWidgetDown(const PointerEvent&) override;
    void OnWidgetUp(const PointerEvent&) override;
    void OnWidgetEnter(const PointerEvent&) override;
    void OnWidgetExit(const PointerEvent&) override;
    void OnWidgetClick(const PointerEvent&) override;
    void Update() override { ApplyLook(); }
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void SyncCheckmark();
    void ApplyLook();
    Image* Target();

    bool m_isOn = false;
    bool m_held = false, m_hover = false;
    Ref<ToggleGroup> m_group;
};
