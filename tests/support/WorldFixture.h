// A fresh world and clock per test, stepped at the headless rate.
#pragma once

#include <gtest/gtest.h>

#include "engine/GameClock.h"
#include "engine/World.h"
#include "tests/support/Frames.h"

class WorldTest : public ::testing::Test {
protected:
    static constexpr float kFrame = Frames::kFrame;

    void SetUp() override { GameClock::Reset(); }
    void TearDown() override { GameClock::Reset(); }

    void StepFrames(int frames) { Frames::Step(world, frames); }
    void StepSeconds(float seconds) { StepFrames(Frames::In(seconds)); }

    World world;
};
