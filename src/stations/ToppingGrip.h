// Where a sprinkling topping bottle is taken up again while a popup's backdrop is shown. The
// backdrop takes every press that misses the popup, so the bottle keeps this stand-in just above
// the backdrop (and below every popup), on the bottle's own spot; it hands the press, the drag
// and the release on to the bottle. It takes a press only then: at any other time the bottle is
// pressed as every station object is.
#pragma once

#include "engine/Object.h"
#include "engine/ui/Widget.h"

class ToppingController;

class ToppingGrip : public Widget {
public:
    Ref<ToppingController> bottle;

    // Every frame: over the bottle's picture, the size of it.
    void Update() override;
    void Draw(Renderer&) override {}
    bool HitTest(Vec2 world) const override;
    bool ReceivesPointer() const override { return true; }
    void OnWidgetDown(const PointerEvent& e) override;
    void OnWidgetDrag(const PointerEvent& e) override;
    void OnWidgetUp(const PointerEvent& e) override;
};
