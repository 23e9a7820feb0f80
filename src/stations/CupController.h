// The serving cup on the "Coffee & Drink" place: its look (plain, or the cup of a completed
// menu), and the drag onto the dispenser's standing place and off it again. The screen manager
// enables it only while that place is shown; disabled, it ignores presses, releases and
// SetInitPos.
#pragma once

#include <array>
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "stations/Draggable.h"

class Sprite;

class CupController : public Draggable {
public:
    // [0] the ordinary cup, [1] the cup shown once every menu item is completed.
    std::array<std::shared_ptr<Sprite>, 2> sprites;

    // The look the save asks for.
    void SetSprite();
    void SetClearSprite(bool isClear);
    // Back home: stands at its place again and frees the spout if it stood under it.
    void SetInitPos();

    // Picked up unless something is pouring into it or a popup is shown; shows the dispenser's
    // drop target while carried.
    void OnPointerDown(const PointerEvent& e) override;
    // Only the dispenser's standing place counts as a target; the tag is not looked at.
    void OnTriggerEnter(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;
    // Onto a free dispenser, or home.
    void OnPointerUp(const PointerEvent& e) override;

private:
    // Whether the dispenser names this cup as what stands under its spout.
    bool UnderSpout() const;
    void FreeSpout();
    static void ShowDispenserTarget(bool shown);
};
