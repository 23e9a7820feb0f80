// Anything the renderer draws: sprites, particles and widgets. Sprites draw by sorting order,
// then hierarchy order; widgets draw after every sprite, in hierarchy order.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class Renderer;

class Drawable : public Behaviour {
public:
    int sortingOrder = 0;

    virtual bool IsWidget() const { return false; }
    // Draws with the object's current world transform. Called only while shown and enabled.
    virtual void Draw(Renderer& renderer) = 0;
    // World-space bounds (axis-aligned), for picking and masks; false when it has none.
    virtual bool WorldBounds(Rect& /*out*/) const { return false; }
};
