// Short slides between the screens of the game scene: the lobby, the work area and its places.
// Only the look moves. What is shown, and so what takes presses, changes at once, as it would
// with a cut; the slide runs on unscaled time, so a pause that follows does not freeze it. With
// the player's calm motion there are no slides: every move is a cut.
#pragma once

#include <functional>

#include "engine/Math.h"

class GameObject;

namespace ScreenSlide {

constexpr float kSeconds = 0.25f;

// Brings `go` in from `offset` (local units) to where it rests. Slides still under way jump to
// their ends first, so rapid moves never leave a screen off its place.
void In(GameObject* go, Vec3 offset);

// Where `go` stands once the slides under way have ended: its world position now, less what is
// left of the slide of every screen it sits on. Homes are taken from this, never from where an
// object happens to be while its screen slides in.
Vec3 AtRest(const GameObject& go);

// Leaves `backdrop`, just hidden, on screen behind an incoming slide, and hides it when the slide
// is over if `hideWhenDone` then says so. Only for a backdrop that takes no presses.
void Linger(GameObject* backdrop, std::function<bool()> hideWhenDone);

}  // namespace ScreenSlide
