// A world with the input system and a canvas, and pointer gestures as a window would send them:
// each gesture runs one frame.
#pragma once

#include <memory>

#include "engine/Camera.h"
#include "engine/InputQueue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputSystem.h"
#include "tests/support/WorldFixture.h"

class PointerTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Camera::SetScreenSize(1920, 1080);
        Camera::SetViewport({0, 0, 1, 1});
        InputQueue::Drain();
        auto system = std::make_unique<InputSystem>();
        input = system.get();
        world.AddSystem(std::move(system));
        canvas = Canvas::Create();
    }

    // The units of a gesture's points: world units here; a fixture may take canvas units.
    virtual Vec2 ToWorld(Vec2 point) const { return point; }

    void Push(InputEvent::Kind kind, Vec2 point) const {
        const Vec2 w = ToWorld(point);
        InputEvent e;
        e.kind = kind;
        e.screen = Camera::WorldToScreen({w.x, w.y, 0});
        InputQueue::Push(e);
    }
    void Down(Vec2 p) {
        Push(InputEvent::Kind::PointerDown, p);
        StepFrames(1);
    }
    void Move(Vec2 p) {
        Push(InputEvent::Kind::PointerMove, p);
        StepFrames(1);
    }
    void Up(Vec2 p) {
        Push(InputEvent::Kind::PointerUp, p);
        StepFrames(1);
    }
    // A press and its release in the same frame.
    void Tap(Vec2 p) {
        Push(InputEvent::Kind::PointerDown, p);
        Push(InputEvent::Kind::PointerUp, p);
        StepFrames(1);
    }

    InputSystem* input = nullptr;
    GameObject* canvas = nullptr;
};
