// Keeps the journal of the day being played: it starts when the game scene is built (the store,
// the random sources, the clock and the screen as they stand then), takes every frame's length
// and the input it reads, and once the day's settlement has saved it keeps the whole day under
// the store's journal key, with the save and the state it ended as. Only the last day is kept.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/DayJournal.h"
#include "engine/World.h"

class SettingsStore;

class DayRecorder : public WorldSystem {
public:
    DayRecorder(SettingsStore& store, std::optional<std::uint64_t> seed);

    void SceneLoading(World& world, int index) override;

    // Before a frame of `seconds`: the input queued for it is the input it will read.
    void BeforeFrame(float seconds);
    // After the frame: the day ends once its settlement has saved.
    void AfterFrame(World& world);
    // The device hid the game between frames.
    void DevicePaused();

    // Instead of starting a journal at the next build of the game scene, runs `instead` there
    // (a journal being played puts the run back where the day started).
    void OnNextGameLoad(std::function<void()> instead) { m_instead = std::move(instead); }

    // The journal being kept now (null between days).
    const DayJournal* Current() const { return m_journal ? &*m_journal : nullptr; }

    static constexpr const char* kGameScene = "Game";

private:
    void Finish(World& world);

    SettingsStore& m_store;
    std::optional<std::uint64_t> m_seed;
    std::optional<DayJournal> m_journal;
    // The journal's frame count, kept here: its runs of equal lengths are one a frame in a
    // window, where every frame's length differs, so counting them each frame would grow with
    // the day.
    std::uint32_t m_frames = 0;
    int m_startDay = 0;
    std::vector<int> m_soundsAtStart;
    std::function<void()> m_instead;
};
