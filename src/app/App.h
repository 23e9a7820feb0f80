// The program around the game: opens the services, owns the world and runs the frame loop.
#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/DayJournal.h"
#include "platform/SettingsStore.h"

class AutomationDriver;
class DayRecorder;
class World;
class Renderer;

class App {
public:
    static constexpr float kFixedStep = 1.f / 60.f;

    explicit App(Options options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Opens the settings store, audio, the window (unless headless) and loads the first scene.
    bool Init(std::string* error);
    // The whole run; returns the process exit code.
    int Run();
    // From now on SIGTERM and SIGINT end a headless run (with a message) instead of being lost;
    // called before Init, so a signal that comes during start-up still counts.
    static void CatchStopSignals();

    // One frame of `seconds` (the driver steps with kFixedStep).
    void Frame(float seconds);
    // Draws the current frame and writes it as PNG (creating an offscreen renderer when headless).
    bool Screenshot(const std::string& path, std::string* error);

    World& world() { return *m_world; }
    DayRecorder& recorder() { return *m_recorder; }
    // The page was hidden: the game stands still until the player is back.
    void PauseForDevice();
    const Options& options() const { return m_options; }
    SettingsStore& store() { return *m_store; }

private:
    // Language keys of the refusals: another copy holds the data folder; the store cannot be
    // opened, what to check, and the button that ends the run.
    static constexpr int kSecondCopyKey = 436;
    static constexpr int kCannotStartKey = 641;
    static constexpr int kCannotStartHintKey = 642;
    static constexpr int kQuitKey = 643;

    // Tells the player why the store of `dir` cannot be opened, in their language: in a message
    // box or a window of its own when windowed. A second copy's refusal replaces *error.
    void RefuseStart(const std::string& dir, SettingsStore::Failure failure,
                     std::string* error) const;
    int RunWindowed();
    bool PrepareReplay(std::string* error);
    // --replay: plays the journal read at Init and says how the day ended.
    int RunReplay();
    // --export-replay: writes the last played day's journal from the store.
    int RunExportReplay();
    int RunHeadless();
    int RunAutomation();

    Options m_options;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<World> m_world;
    bool m_audioOpen = false;
    bool m_shownFirstFrame = false;
    // A driver serving a live window (a page's script), and whether it was told to quit.
    std::unique_ptr<AutomationDriver> m_driver;
    bool m_driverQuit = false;
    // The day being played, as it is kept for a replay (owned by the world).
    DayRecorder* m_recorder = nullptr;
    // --replay: the journal, and the folder of its own it plays in (removed at the end).
    std::unique_ptr<DayJournal> m_replay;
    std::string m_replayDir;
};
