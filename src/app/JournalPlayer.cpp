#include "app/JournalPlayer.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

#include "app/App.h"
#include "app/AutomationDriver.h"
#include "app/DayRecorder.h"
#include "data/CmmUtil.h"
#include "data/DataReader.h"
#include "engine/Camera.h"
#include "engine/GameClock.h"
#include "engine/InputQueue.h"
#include "engine/World.h"
#include "platform/SettingsStore.h"
#include "ui/SoundMngr.h"

namespace {

void PutScreen(const DayJournal::Screen& screen) {
    Camera::SetScreenSize(screen.width, screen.height);
    Camera::SetViewport(screen.viewport);
}

// Steps the title until its catalog has come, as a player waits for the start button; false
// when it does not come in time.
bool AwaitCatalog(App& app) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::seconds(JournalPlayer::kCatalogWaitSeconds);
    while (!DataReader::fbData) {
        if (Clock::now() > until) return false;
        app.Frame(App::kFixedStep);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace

bool JournalPlayer::PutStore(SettingsStore& store, const DayJournal& journal) {
    for (const auto& [key, value] : store.All()) {
        (void)value;
        if (key == DayJournal::kKey) continue;
        bool kept = false;
        for (const auto& entry : journal.store) kept = kept || entry.first == key;
        if (!kept && !store.DeleteKey(key)) return false;
    }
    return store.Commit(journal.store);
}

std::optional<JournalPlayer::Outcome> JournalPlayer::Play(App& app, const DayJournal& journal,
                                                          std::string* error) {
    // 1. The catalog the day was played with: the title fetches one, and it must be that one.
    if (!AwaitCatalog(app)) {
        *error = "the catalog did not come within " + std::to_string(kCatalogWaitSeconds) + " s";
        return std::nullopt;
    }
    if (DayJournal::Fingerprint(*DataReader::fbData) != journal.catalog) {
        *error = "the day was played with another catalog";
        return std::nullopt;
    }

    // 2. The game scene is built as the day's was: the scene before it is gone by then, and the
    // store, the random sources, the clock and the screen are put back as they stood.
    bool restored = false;
    std::vector<int> soundsAtStart;
    app.recorder().OnNextGameLoad([&] {
        if (!PutStore(app.store(), journal) || !CmmUtil::SetRandomState(journal.randomState))
            return;
        DataReader::Forget();
        GameClock::Restore(journal.clock);
        PutScreen(journal.screen);
        soundsAtStart = SoundMngr::PlayCounts();
        restored = true;
    });
    InputQueue::Drain();
    app.world().LoadScene(DayRecorder::kGameScene);
    if (!restored) {
        *error =
            "the day's start could not be put back (the store refused it, or the random "
            "state is damaged)";
        return std::nullopt;
    }

    // 3. Every frame as it was played: its screen, a pause the device made, its input, its length.
    Outcome outcome;
    std::size_t nextEvent = 0, nextScreen = 0, nextPause = 0;
    for (const DayJournal::Steps& run : journal.steps) {
        for (std::uint32_t i = 0; i < run.count; ++i) {
            const std::uint32_t frame = ++outcome.frames;
            for (;
                 nextScreen < journal.screens.size() && journal.screens[nextScreen].frame <= frame;
                 ++nextScreen)
                PutScreen(journal.screens[nextScreen].screen);
            for (; nextPause < journal.devicePauses.size() &&
                   journal.devicePauses[nextPause] <= frame;
                 ++nextPause)
                app.PauseForDevice();
            for (; nextEvent < journal.events.size() && journal.events[nextEvent].frame <= frame;
                 ++nextEvent)
                InputQueue::Push(journal.events[nextEvent].input);
            app.Frame(run.seconds);
        }
    }

    // 4. What the day ended as, against what the journal says it ended as.
    outcome.saveMatches = app.store().GetString(DataReader::kKey) == journal.endSave;
    outcome.state = DayJournal::EndState(AutomationDriver::StateOf(app.world()), soundsAtStart);
    outcome.stateMatches = outcome.state == journal.endState;
    const nlohmann::json now = nlohmann::json::parse(outcome.state);
    const nlohmann::json then = nlohmann::json::parse(journal.endState, nullptr, false);
    for (const auto& [key, value] : now.items())
        if (!then.is_object() || !then.contains(key) || then[key] != value)
            outcome.differing.push_back(key);
    return outcome;
}
