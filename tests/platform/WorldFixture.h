// A fresh world and clock per test, stepped at the headless rate.
#pragma once

#include <gtest/gtest.h>

#include "platform/GameClock.h"
#include "platform/World.h"

class WorldTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override { GameClock::Reset(); }
    void TearDown() override { GameClock::Reset(); }

    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    void StepSeconds(float seconds) { StepFrames(static_cast<int>(seconds / kFrame + 0.5f)); }

    World world;
};
