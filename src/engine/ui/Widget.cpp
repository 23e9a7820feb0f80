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
            // Asked of every drawn widget's parents each frame, so casts are spared: widgets say
            // what they are, but for one drawn among the sprites (a world text).
            if (!c->IsDrawable()) continue;
            const auto* d = static_cast<const Drawable*>(c.get());
            const auto* w =
                d->IsWidget() ? static_cast<const Widget*>(d) : dynamic_cast<const Widget*>(d);
            if (!w || !w->clipChildren || !w->Alive() || !w->isActiveAndEnabled()) continue;
            const Rect r = w->WorldRect();
            out = clipped ? out.Intersect(r) : r;
            clipped = true;
        }
    }
    return clipped;
}
