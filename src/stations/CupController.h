// The serving cup on the "Coffee & Drink" place: its look (plain, or the cup of a completed
// menu) and its way home. The screen manager enables it only while that place is shown.
// Dragging it onto the dispenser and off again is not handled yet: presses are ignored.
#pragma once

#include <array>
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"

class Sprite;

class CupController : public Behaviour {
public:
    // [0] the ordinary cup, [1] the cup shown once every menu item is completed.
    std::array<std::shared_ptr<Sprite>, 2> sprites;
    Vec3 initPos{};  // home, in world coordinates
    bool isDragging = false;

    // Home is where the builder put the cup, which is known only once the scene is built.
    void Start() override;

    // The look the save asks for.
    void SetSprite();
    void SetClearSprite(bool isClear);
    // Back home: stands at its place again and frees the spout if it stood under it. Nothing
    // while disabled (any place but "Coffee & Drink").
    void SetInitPos();

private:
    bool m_homeKnown = false;
};
