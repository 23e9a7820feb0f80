// The one drawing order, shared by the renderer (back to front) and by pointer picking
// (front to back): sprites by sorting order then hierarchy order, then widgets in hierarchy order.
#pragma once

#include <vector>

class Drawable;
class World;

namespace DrawOrder {

// Shown, enabled drawables, back to front.
void Collect(const World& world, std::vector<Drawable*>& out);

}  // namespace DrawOrder
