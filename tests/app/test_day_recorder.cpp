// The recorder's journal of a day: each input is numbered by the frame that reads it, counted
// from the game scene's build whatever length each frame has, and a new day counts afresh.
#include <gtest/gtest.h>

#include <memory>

#include "app/DayRecorder.h"
#include "engine/InputQueue.h"
#include "engine/World.h"
#include "tests/support/TempStore.h"

TEST(DayRecorder, EachInputIsNumberedByTheFrameThatReadsIt) {
    TempStore temp("daybrew-recorder");
    ASSERT_NE(temp.store(), nullptr) << temp.error();
    World world;
    auto owned = std::make_unique<DayRecorder>(*temp.store(), 7);
    DayRecorder& recorder = *owned;
    world.AddSystem(std::move(owned));
    const int game = world.RegisterScene(DayRecorder::kGameScene, [](World&) {});
    for (const char* day : {"the first day", "a day after another"}) {
        SCOPED_TRACE(day);
        world.LoadScene(game);
        ASSERT_NE(recorder.Current(), nullptr);
        for (int frame = 1; frame <= 5; ++frame) {
            if (frame == 4) InputQueue::Push({InputEvent::Kind::PointerDown, {10, 20}});
            // Lengths that all differ, as a window's frames do.
            recorder.BeforeFrame(1.f / 60.f + static_cast<float>(frame) * 1e-4f);
            InputQueue::Drain();
        }
        const DayJournal& j = *recorder.Current();
        ASSERT_EQ(j.events.size(), 1u);
        EXPECT_EQ(j.events[0].frame, 4u);
        EXPECT_EQ(j.FrameCount(), 5u);
        recorder.DevicePaused();
        ASSERT_FALSE(j.devicePauses.empty());
        EXPECT_EQ(j.devicePauses.back(), 6u) << "before the next frame";
    }
}
