// A world's drawing order kept between frames. The shown, enabled drawables are gathered again
// only when the world's structure version moved (see World::StructureVersion), and sorted again
// only when one of their sorting orders changed, so a frame where neither happened costs one
// pass over the drawables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class Drawable;
class World;

class DrawOrderCache {
public:
    // Shown, enabled drawables, back to front: sprites by sorting order then hierarchy order,
    // then widgets in hierarchy order.
    const std::vector<Drawable*>& Order(const World& world);

private:
    void Gather(const World& world);
    bool SortedAsNow() const;
    void Sort();

    static constexpr std::uint64_t kNever = ~std::uint64_t{0};
    std::uint64_t m_version = kNever;
    std::vector<Drawable*> m_sprites;  // hierarchy order
    std::vector<Drawable*> m_widgets;  // hierarchy order
    std::vector<int> m_sortedBy;       // each sprite's sorting order when last sorted
    std::vector<std::pair<int, std::size_t>> m_keys;  // scratch: sorting order, hierarchy place
    std::vector<Drawable*> m_order;
};
