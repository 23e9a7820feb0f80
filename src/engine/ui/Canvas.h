// The root of the widgets. Its object's scale maps the 1920 x 1080 reference units onto the
// camera's view (1080 canvas units = 10 world units), so a widget's local position is in canvas
// units and its world position compares directly with a sprite's. Widgets are its descendants.
#pragma once

#include <string>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"

class Canvas : public Component {
public:
    static constexpr float kWidth = 1920.f;
    static constexpr float kHeight = 1080.f;
    // Canvas units per world unit.
    static constexpr float kUnitsPerWorld = kHeight / Camera::kWorldHeight;

    // A top-level object carrying a canvas, placed at the origin.
    static GameObject* Create(std::string name = "Canvas", GameObject* parent = nullptr);

    // Conversions for a canvas at the origin with the reference scale.
    static constexpr Vec2 ToWorld(Vec2 canvas) {
        return {canvas.x / kUnitsPerWorld, canvas.y / kUnitsPerWorld};
    }
    static constexpr Vec2 FromWorld(Vec2 world) {
        return {world.x * kUnitsPerWorld, world.y * kUnitsPerWorld};
    }

    // The nearest canvas at or above `go`, or null.
    static Canvas* Of(const GameObject* go);

    // Puts the object back at the origin with the reference scale (after a reparent).
    void Fit();

private:
    void Attached() override { Fit(); }
};
