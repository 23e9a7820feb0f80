/*
 * Turns presses and drags into a stored value and shows it. Pointer positions pass through
 * NormalizedAt and SetNormalizedValue to Set, which clamps, stores, redraws and then notifies. A
 * press sets the grab offset that later drags subtract.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/Pointer.h"

namespace {
float Clamp01(float v) {
    return v < 0 ? 0 : v > 1 ? 1 : v;
}
}  // namespace

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (maxValue == minValue) return 0.f;
    return Clamp01((m_value - minValue) / (maxValue - minValue));
}

float Slider::LocalXFor(float normalized) const {
    return -pivot.x * size.x + normalized * size.x;
}

void Slider::Set(float v, bool notify) {
    // Sorted bounds let a reversed range clamp too: with 10 to 0, 12 becomes 10.
    const float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
    // NaN fails both comparisons below, so it would slip through the clamp.
    if (std::isnan(v)) v = lo;
    v = v < lo ? lo : v > hi ? hi : v;
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != m_value;
    m_value = v;
    // Runs even for an unchanged value, as the range may differ since the last call.
    UpdateVisuals();
    if (changed && notify && onValueChanged) onValueChanged(v);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (Image* f = fill.Get()) {
        f->fillMethod = FillMethod::Horizontal;
        f->fillAmount = t;
    }
    if (GameObject* h = handle.Get()) {
        // The handle may sit anywhere below the slider; place it in the slider's own units.
        const Vec3 target = go().LocalToWorld().Apply({LocalXFor(t), 0, 0});
        Vec3 p = h->position();
        h->SetPosition({target.x, p.y, p.z});
    }
}

float Slider::NormalizedAt(Vec3 world) const {
    if (size.x <= 0) return 0.f;
    const Vec3 local = go().LocalToWorld().Inverse().Apply(world);
    // Inverts LocalXFor: width 200, pivot 0.5, local x -30 and offset 20 give 50 / 200 = 0.25.
    return Clamp01((local.x - m_grabOffset + pivot.x * size.x) / size.x);
}

void Slider::OnWidgetDown(const PointerEvent& e) {
    if (!interactable) return;
    m_grabOffset = 0.f;
    if (GameObject* h = handle.Get()) {
        bool onHandle = false;
        if (auto* w = h->GetComponent<Widget>()) onHandle = w->WorldRect().Contains(e.world.xy());
        if (onHandle) {
            // Measured in local units because NormalizedAt subtracts it there; the value stays
            // untouched until a drag.
            const Affine inv = go().LocalToWorld().Inverse();
            m_grabOffset = inv.Apply(e.world).x - inv.Apply(h->position()).x;
            return;
        }
    }
    SetNormalizedValue(NormalizedAt(e.world));
}

void Slider::OnWidgetDrag(const PointerEvent& e) {
    if (!interactable) return;
    SetNormalizedValue(NormalizedAt(e.world));
}
