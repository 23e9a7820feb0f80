/*
 * Keeps an input area over the bottle's picture and forwards its pointer events to the bottle,
 * which applies its own rules to them.
 */
#include "stations/ToppingGrip.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "stations/ToppingController.h"

void ToppingGrip::Update() {
    const ToppingController* held = bottle.Get();
    const auto* picture = held ? held->go().GetComponent<SpriteRenderer>() : nullptr;
    Rect spot;
    if (!picture || !picture->WorldBounds(spot)) return;
    go().SetPosition({spot.x + spot.w / 2, spot.y + spot.h / 2, 0});
    const Vec3 scale = go().lossyScale();
    // Divides out the grip's own scale: a picture 2 wide under a scale of 0.5 needs a size of 4. A
    // zero scale leaves the old size.
    if (scale.x != 0 && scale.y != 0) size = {spot.w / scale.x, spot.h / scale.y};
}

// Outside a sprinkle under a popup the grip takes no hits.
bool ToppingGrip::HitTest(Vec2 world) const {
    const ToppingController* held = bottle.Get();
    return held && held->SprinklingUnderBackdrop() && Widget::HitTest(world);
}

void ToppingGrip::OnWidgetDown(const PointerEvent& e) {
    if (ToppingController* held = bottle.Get()) held->OnPointerDown(e);
}

void ToppingGrip::OnWidgetDrag(const PointerEvent& e) {
    if (ToppingController* held = bottle.Get()) held->OnPointerDrag(e);
}

void ToppingGrip::OnWidgetUp(const PointerEvent& e) {
    if (ToppingController* held = bottle.Get()) held->OnPointerUp(e);
}
