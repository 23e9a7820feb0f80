// The guided first order: on the very first day a pointing hand shows the next press or drag
// of the ordered drink, from taking the order to serving it, and moves on as the game's own
// state changes. It can be skipped, and once done or skipped it never comes back.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "ui/GuidePlanner.h"

class GameObject;

class FirstOrderGuide : public Behaviour {
public:
    // The settings-store key that holds 1 once the guide is done or skipped.
    static constexpr const char* kDoneKey = "sGuide";

    // --- wired by the scene builder ---
    Ref<GameObject> o_Hand;   // the pointing hand; its fingertip is the object's origin
    Ref<GameObject> o_Ring;   // the ring round the place of a press, or where a drag ends
    Ref<GameObject> o_Trail;  // a drag's dotted way, its children the dots
    Ref<GameObject> o_Bar;    // the hint and the skip button

    // Where the hand points now, as a player would see it.
    struct Pointing {
        GuidePlanner::Kind kind = GuidePlanner::Kind::None;
        std::vector<std::string> paths;  // the object pressed, or dragged and its target
        std::vector<Vec3> world;         // their points in the world
        std::vector<Vec2> canvas;        // the same points in canvas units
    };

    void Start() override;
    // Every frame: reads the game, asks for the next gesture and moves the hand there.
    void Update() override;

    // The skip control: the guide goes for good.
    void Skip();

    // Whether the guide runs in this scene (its first order is not served yet).
    bool Running() const { return m_running; }
    // Whether the hand is on screen now.
    bool HandShown() const;
    const Pointing& pointing() const { return m_pointing; }

private:
    GuidePlanner::View Look() const;
    // The scene object a gesture names: a move or order button, a drop target, the cup, or a
    // station part at the place shown.
    GameObject* Resolve(const std::string& name) const;
    void Point(const GuidePlanner::Step& step);
    void Animate();
    void PlaceTrail(bool shown);
    // Done or skipped: remembered, and everything hidden.
    void End();

    bool m_running = false;
    Pointing m_pointing;
    GuidePlanner::Step m_step;
    // The dispenser has poured into the cup under it, which then goes home by itself: no second
    // pour is asked for before it is back.
    bool m_cupPoured = false;
    float m_clock = 0;  // seconds since the hand began its present gesture
};
