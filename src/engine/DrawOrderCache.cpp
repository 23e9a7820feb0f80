#include "engine/DrawOrderCache.h"

#include <algorithm>

#include "engine/Drawable.h"
#include "engine/World.h"

const std::vector<Drawable*>& DrawOrderCache::Order(const World& world) {
    // The version is compared before any kept pointer is read: destroying a drawable moves it.
    if (world.StructureVersion() != m_version) {
        Gather(world);
        m_version = world.StructureVersion();
        Sort();
    } else if (!SortedAsNow()) {
        Sort();
    }
    return m_order;
}

void DrawOrderCache::Gather(const World& world) {
    m_sprites.clear();
    m_widgets.clear();
    world.ForEachObject(
        [&](GameObject& go) {
            for (const auto& c : go.components()) {
                if (!c->IsDrawable()) continue;
                auto* d = static_cast<Drawable*>(c.get());
                if (!d->Alive() || !d->enabled()) continue;
                (d->IsWidget() ? m_widgets : m_sprites).push_back(d);
            }
        },
        true);
}

bool DrawOrderCache::SortedAsNow() const {
    for (std::size_t i = 0; i < m_sprites.size(); ++i)
        if (m_sprites[i]->sortingOrder != m_sortedBy[i]) return false;
    return true;
}

void DrawOrderCache::Sort() {
    // By sorting order, ties in hierarchy order: the place breaks them, as a stable sort would.
    m_sortedBy.clear();
    m_keys.clear();
    for (std::size_t i = 0; i < m_sprites.size(); ++i) {
        m_sortedBy.push_back(m_sprites[i]->sortingOrder);
        m_keys.emplace_back(m_sprites[i]->sortingOrder, i);
    }
    std::sort(m_keys.begin(), m_keys.end());
    m_order.clear();
    for (const auto& [sortingOrder, place] : m_keys) m_order.push_back(m_sprites[place]);
    m_order.insert(m_order.end(), m_widgets.begin(), m_widgets.end());
}
