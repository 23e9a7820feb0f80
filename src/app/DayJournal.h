// A day as it was played: where it started (the settings store, both random sources, the clock
// and the screen, the version and seed) and every frame after the game scene was built (its
// length, and each press, move, release, key and wheel turn it read, in the order read), with
// what the day ended as (the save's bytes and the driver's state). Played again from the start,
// it gives the same game frame for frame. Kept as JSON; every number that feeds the game is held
// exactly (a float's bits round-trip through the JSON double they are written as).
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameClock.h"
#include "engine/InputQueue.h"
#include "engine/Math.h"
#include "platform/SettingsStore.h"

struct DayJournal {
    static constexpr int kFormat = 1;
    // The settings-store key the last played day is kept under.
    static constexpr const char* kKey = "dayJournal";
    // A journal larger than this is refused unread (a day at 60 frames a second is far below).
    static constexpr std::size_t kMaxBytes = 64u << 20;

    struct Screen {
        int width = 0, height = 0;
        Rect viewport;
        bool operator==(const Screen&) const = default;
    };
    // A run of frames of the same length.
    struct Steps {
        float seconds = 0;
        std::uint32_t count = 0;
    };
    // An input event and the frame (1 = the first after the scene was built) that read it.
    struct Event {
        std::uint32_t frame = 0;
        InputEvent input;
    };
    // The screen as it stood from `frame` on.
    struct ScreenChange {
        std::uint32_t frame = 0;
        Screen screen;
    };

    std::string version;
    std::optional<std::uint64_t> seed;
    std::string randomState;
    // The catalog the day was played with (a fingerprint of its document): another catalog
    // would be another day.
    std::string catalog;
    GameClock::Snapshot clock;
    Screen screen;
    SettingsStore::Entries store;

    std::vector<Steps> steps;
    std::vector<Event> events;
    std::vector<ScreenChange> screens;
    // Frames before which the device hid the game (it stood still behind its settings).
    std::vector<std::uint32_t> devicePauses;

    std::string endSave;
    std::string endState;

    std::uint32_t FrameCount() const;
    void AddFrame(float seconds);

    // The driver's `state` as the day's end: its sound counts (kept since the program started)
    // become the day's own, counted from `soundsAtStart`.
    static std::string EndState(nlohmann::json state, const std::vector<int>& soundsAtStart);

    // The fingerprint of a catalog document.
    static std::string Fingerprint(const std::string& document);

    std::string ToText() const;
    // Reads and checks a journal file; null with *error naming the file and what is wrong.
    static std::optional<DayJournal> Load(const std::string& path, std::string* error);
    // Writes the journal to a file; false with *error.
    bool Write(const std::string& path, std::string* error) const;
    // Null, with *error saying what is wrong, for text that is not a whole journal of this format.
    static std::optional<DayJournal> FromText(const std::string& text, std::string* error);
};
