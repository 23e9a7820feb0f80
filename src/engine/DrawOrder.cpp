/*
 * Copies the world's drawing order into out, replacing what it held.
 */
#include "engine/DrawOrder.h"

#include "engine/World.h"

namespace DrawOrder {

void Collect(const World& world, std::vector<Drawable*>& out) {
    out = world.DrawnOrder();
}

}  // namespace DrawOrder
