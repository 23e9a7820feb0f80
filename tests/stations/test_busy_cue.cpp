// The soft cue of a press a busy station ignores: the shake always ends where the object stood,
// and never fights what else moves the object.
#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "service/GameMngr.h"
#include "stations/BusyCue.h"
#include "tests/support/WorldFixture.h"

namespace {

constexpr Vec3 kRest{1, 2, 0};

class BusyCueTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        GameMngr::g_Dispenser = std::make_unique<Dispenser>();
        pressed = GameObject::Create("Cup");
        pressed->SetLocalPosition(kRest);
    }
    void TearDown() override {
        GameMngr::g_Dispenser.reset();
        WorldTest::TearDown();
    }
    GameObject* pressed = nullptr;
};

}  // namespace

TEST_F(BusyCueTest, PressesDuringAShakeSettleWhereTheObjectFirstStood) {
    BusyCue::Give(*pressed);
    StepFrames(4);
    EXPECT_NE(pressed->localPosition(), kRest) << "it shakes";
    BusyCue::Give(*pressed);  // pressed again mid-shake, off its place
    StepFrames(3);
    BusyCue::Give(*pressed);
    StepSeconds(BusyCue::kSeconds + 0.1f);
    EXPECT_EQ(pressed->localPosition(), kRest);
}

TEST_F(BusyCueTest, AMoveByAnythingElseDuringTheShakeIsKept) {
    BusyCue::Give(*pressed);
    StepFrames(2);
    const Vec3 movedTo{5, 5, 0};
    pressed->SetLocalPosition(movedTo);  // its own pour or glide takes it away
    StepSeconds(BusyCue::kSeconds + 0.1f);
    EXPECT_EQ(pressed->localPosition(), movedTo);
}

TEST_F(BusyCueTest, WhatStandsUnderTheSpoutStaysOnItsMark) {
    GameMngr::g_Dispenser->SetLayedObj("Cup");
    BusyCue::Give(*pressed);
    for (int frame = 0; frame < 20; ++frame) {
        StepFrames(1);
        ASSERT_EQ(pressed->localPosition(), kRest) << "frame " << frame;
    }
}
