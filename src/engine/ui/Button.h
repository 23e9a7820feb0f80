// A push button. It clicks when a press that began on it is released over it; `onDown` is for
// controls that act at the touch itself. Its hit area is its target image when that image sits
// on the button's own object, else its own rectangle; presses on graphics below it (an icon, a
// label that takes presses) are its too. While held over it, it shows a pressed look (darkened
// target or a slight shrink); while not interactable it is greyed and ignores presses, though it
// still blocks what lies below.
#pragma once

#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"

class Button : public Widget {
public:
    enum class Transition { ColorTint, Scale, None };

    bool interactable = true;
    std::function<void()> onClick;
    std::function<void()> onDown;

    // Other behaviours on the button's object (a click sound, an animation) hear its pointer
    // events here, after the button's own handling, in the order they subscribed.
    enum class PointerPhase { Enter, Exit, Down, Up };
    std::vector<std::function<void(PointerPhase)>> pointerListeners;

    Transition transition = Transition::ColorTint;
    // The image that shows the look; an image on the same object when left unset.
    Ref<Image> targetImage;
    Color pressedTint = Color::FromBytes(200, 200, 200);
    Color disabledTint = Color::FromBytes(200, 200, 200, 128);
    float pressedScale = 0.95f;

    bool Interactable() const override { return interactable; }
    bool ReceivesPointer() const override { return true; }
    bool HitTest(Vec2 world) const override;

    // Whether a press is held on the button now (it may have slid off).
    bool Held() const { return m_held; }
    // Held and the pointer over the button: what the pressed look shows.
    bool ShowsPressed() const { return m_held && m_hover && interactable; }
    // The pointer is over the button now (a press counts, though no move came before it).
    bool Hovered() const { return m_hover; }

    // Runs the click as a tap would (keyboard shortcuts, the automation driver); nothing when
    // not interactable, not shown, or where a tap would not reach it (a popup's backdrop over it).
    void Press();
    // Whether a tap on the middle of the button would reach it now; yes in a world without
    // pointer routing.
    bool TapReaches() const;

    void Draw(Renderer&) override {}
    void Update() override { ApplyLook(); }

    void OnWidgetEnter(const PointerEvent&) override;
    void OnWidgetExit(const PointerEvent&) override;
    void OnWidgetDown(const PointerEvent&) override;
    void OnWidgetUp(const PointerEvent&) override;
    void OnWidgetClick(const PointerEvent&) override;
    void OnDisable() override;

private:
    // Its target image's rectangle when that image sits on its own object, else its own.
    Rect HitRect() const;
    Image* Target();
    void ApplyLook();
    void Notify(PointerPhase phase);
    void RestoreScale();

    bool m_held = false;
    bool m_hover = false;
    bool m_scaled = false;
    Vec3 m_baseScale = Vec3::One();
};
