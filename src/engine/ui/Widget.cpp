#include "engine/ui/Widget.h"

#include "engine/GameObject.h"

Rect Widget::WorldRect() const {
    const GameObject* go = gameObject();
    if (!go) return {};
    const Vec3 s = go->lossyScale();
    const Vec3 p = go->position();
    const float w = size.x * s.x, h = size.y * s.y;
    return {p.x - pivot.x * w, p.y - pivot.y * h, w, h};
}

bool Widget::ClipRect(Rect& out) const {
    const GameObject* go = gameObject();
    bool clipped = false;
    for (const GameObject* p = go ? go->parent() : nullptr; p; p = p->parent()) {
        for (auto& c : p->components()) {
            auto* w = dynamic_cast<const Widget*>(c.get());
            if (!w || !w->clipChildren || !w->Alive() || !w->isActiveAndEnabled()) continue;
            const Rect r = w->WorldRect();
            out = clipped ? out.Intersect(r) : r;
            clipped = true;
        }
    }
    return clipped;
}
