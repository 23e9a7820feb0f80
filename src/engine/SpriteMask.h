// A rectangular mask. Sprites that interact with masks look for the nearest enabled SpriteMask on
// their own object or, failing that, on the closest ancestor that has one; a sprite with no mask
// in that chain draws unmasked. The mask is the axis-aligned world bounds of its rectangle (the
// rectangle turns with its object, the bounds do not), and is itself never drawn.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"

class GameObject;
class Sprite;

class SpriteMask : public Behaviour {
public:
    SpriteMask() = default;
    explicit SpriteMask(Vec2 size, Vec2 pivot = {0.5f, 0.5f}) : size(size), pivot(pivot) {}

    Vec2 size{1, 1};         // local units
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of size
    // Takes size and pivot from a sprite (a mask shaped like its picture's rectangle).
    void FitSprite(const Sprite& sprite);

    Rect WorldBounds() const;

    // The mask that governs drawing for `go` (see above), or null.
    static const SpriteMask* Find(const GameObject* go);
};
