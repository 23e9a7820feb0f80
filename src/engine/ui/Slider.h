// A horizontal slider: a value between minValue and maxValue set by pressing on it and dragging
// along its width. Its own rectangle is the track's travel; the fill image (cut horizontally by
// its fill amount) and the handle object (moved along the width) are children that show the
// value. Grabbing the handle keeps the grab offset, so the value does not jump; pressing
// elsewhere on the track moves the handle under the pointer.
#pragma once

#include <functional>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"

class Slider : public Widget {
public:
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    bool interactable = true;
    // Called with the new value whenever it changes (a drag or SetValue).
    std::function<void(float)> onValueChanged;

    Ref<Image> fill;
    Ref<GameObject> handle;

    float value() const { return m_value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // 0..1 along the range.
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(Lerp(minValue, maxValue, t)); }

    bool Interactable() const override { return interactable; }
    bool ReceivesPointer() const override { return true; }

    void Draw(Renderer&) override {}
    void Start() override { UpdateVisuals(); }
    void OnWidgetDown(const PointerEvent& e) override;
    void OnWidgetDrag(const PointerEvent& e) override;

    // Where the handle sits along the width for a normalised value, in the slider's local x.
    float LocalXFor(float normalized) const;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    // The normalised value under a world point, after the grab offset.
    float NormalizedAt(Vec3 world) const;

    float m_value = 0.f;
    float m_grabOffset = 0.f;  // local x between the pointer and the handle's centre
};
