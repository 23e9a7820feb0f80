#include "engine/DrawOrder.h"

#include <algorithm>

#include "engine/Drawable.h"
#include "engine/World.h"

namespace DrawOrder {

void Collect(const World& world, std::vector<Drawable*>& out) {
    out.clear();
    std::vector<Drawable*> widgets;
    world.ForEachObject(
        [&](GameObject& go) {
            for (auto& c : go.components()) {
                auto* d = dynamic_cast<Drawable*>(c.get());
                if (!d || !d->Alive() || !d->enabled()) continue;
                (d->IsWidget() ? widgets : out).push_back(d);
            }
        },
        true);
    std::stable_sort(out.begin(), out.end(), [](const Drawable* a, const Drawable* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    out.insert(out.end(), widgets.begin(), widgets.end());
}

}  // namespace DrawOrder
