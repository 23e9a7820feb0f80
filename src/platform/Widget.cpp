/*
 * Derives a widget's world rectangle from its size, pivot and game object, or a default one
 * without an object.
 */
#include "platform/Widget.h"

#include "platform/GameObject.h"

Rect Widget::WorldRect() const {
    const GameObject* go = gameObject();
    if (!go) return {};
    const Vec3 s = go->lossyScale();
    const Vec3 p = go->position();
    const float w = size.x * s.x, h = size.y * s.y;
    return {p.x - pivot.x * w, p.y - pivot.y * h, w, h};
}
