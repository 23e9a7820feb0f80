#include "app/App.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <thread>

#include "app/AutomationDriver.h"
#include "app/DayRecorder.h"
#include "app/DriverCommand.h"
#include "app/JournalPlayer.h"
#include "app/StartFailureScreen.h"
#include "data/CmmUtil.h"
#include "data/DataReader.h"
#include "data/PlayerNotices.h"
#include "engine/Camera.h"
#include "engine/GameClock.h"
#include "engine/InputQueue.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/InputSystem.h"
#include "platform/Audio.h"
#include "platform/CommandPort.h"
#include "platform/Device.h"
#include "platform/FrameLoop.h"
#include "platform/SdlPlatform.h"
#include "platform/SettingsRecovery.h"
#include "platform/SettingsStore.h"

#ifndef DAYBREW_DB_URL
#define DAYBREW_DB_URL "embedded:"
#endif
#include "scenes/Scenes.h"
#include "ui/CatalogFetcher.h"
#include "ui/LangMngr.h"
#include "ui/SettingController.h"

namespace {

// A frame longer than this is a stall (a dragged window, a breakpoint), not game time.
constexpr float kMaxLiveFrame = 0.25f;
// The frame's length in play, and while only ambient motion lives.
constexpr auto kFullFrame = std::chrono::microseconds(16667);
constexpr auto kAmbientFrame = std::chrono::microseconds(33333);
// A still screen wakes at least this often to notice a change of window state.
constexpr int kMaxIdleWaitMs = 500;

// The signal that stops a headless run (SIGTERM or SIGINT), 0 while none came.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
    g_stopSignal = signal;
}

// A file name of its own in the temporary folder.
std::string ScratchPath() {
    std::random_device random;
    return (std::filesystem::temp_directory_path() /
            ("daybrew-shot-" + std::to_string(random()) + std::to_string(random()) + ".png"))
        .string();
}

// Copies `from` to `to`; false with *error naming the write, the flush or the close that failed.
bool CopyChecked(const std::string& from, const std::string& to, std::string* error) {
    std::ifstream in(from, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (!in && !in.eof()) {
        *error = "cannot read the picture back from " + from;
        return false;
    }
    std::FILE* out = std::fopen(to.c_str(), "wb");
    if (!out) {
        *error = "cannot write " + to + ": " + std::strerror(errno);
        return false;
    }
    const bool wrote =
        std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
    const int writeErrno = errno;
    const bool closed = std::fclose(out) == 0;
    if (wrote && closed) return true;
    *error = "cannot write " + to + ": " + std::strerror(wrote ? errno : writeErrno);
    return false;
}

}  // namespace

App::App(Options options) : m_options(std::move(options)) {}

App::~App() {
    m_world.reset();
    if (!m_replayDir.empty()) {
        if (SettingsStore::Instance() == m_store.get()) SettingsStore::SetInstance(nullptr);
        m_store.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_replayDir, ec);
    }
    m_renderer.reset();
    DataReader::Forget();
    if (m_audioOpen) Audio::Shutdown();
    if (SettingsStore::Instance() == m_store.get()) SettingsStore::SetInstance(nullptr);
}

void App::RefuseStart(const std::string& dir, SettingsStore::Failure failure,
                      std::string* error) const {
    // Said in the player's language as far as it is known: the store, and with it the chosen
    // language, cannot be read (or is the other copy's until it ends).
    const auto table = LangMngr::Load(m_options.lang.empty() ? Device::Language() : m_options.lang);
    const auto text = [&table](int key, const std::string& otherwise) {
        const auto it = table.find(key);
        return it != table.end() ? it->second : otherwise;
    };
    StartFailureScreen::Message message;
    if (failure == SettingsStore::Failure::Busy) {
        message.lead = text(kSecondCopyKey, *error);
        message.detail = dir;
        *error = message.lead + " (" + dir + ")";
    } else {
        message.lead = text(kCannotStartKey, "Daybrew cannot open its save file.");
        message.hint = text(kCannotStartHintKey, "");
        message.detail = *error;
    }
    message.quit = text(kQuitKey, "Quit");
    // A driven run has its answer on standard error; a player needs to see it.
    if (!m_options.headless && !m_options.automation) StartFailureScreen::Show(message);
}

bool App::Init(std::string* error) {
    GameClock::Reset();
    InputQueue::Drain();
    // The progress in memory belongs to one store; a new run reads its own.
    DataReader::Forget();
    PlayerNotices::Clear();
    Device::ClearQuitRequest();
    if (m_options.seed) CmmUtil::SetSeed(*m_options.seed);

    // A replay reads its journal first and plays in a folder of its own, whose store starts as
    // the day's did; nothing of the player's is touched.
    if (!m_options.replayFile.empty() && !PrepareReplay(error)) return false;

    // 1. The settings store: everything the player keeps lives here.
    if (!m_replayDir.empty())
        Device::SetPrefPathOverride(m_replayDir);
    else if (!m_options.dataDir.empty())
        Device::SetPrefPathOverride(m_options.dataDir);
    const std::string dir = Device::PrefPath();
    SettingsStore::Failure failure = SettingsStore::Failure::None;
    std::optional<SettingsRecovery::Report> recovered;
    m_store = SettingsRecovery::Open(dir, error, &failure, &recovered);
    if (!m_store) {
        RefuseStart(dir, failure, error);
        return false;
    }
    SettingsStore::SetInstance(m_store.get());
    if (m_store->ReadOnly()) PlayerNotices::Post(PlayerNotices::kCannotSave);
    // Where the damage took the progress itself, the player hears that a new café begins.
    if (recovered)
        PlayerNotices::Post(recovered->Kept(DataReader::kKey) ||
                                    recovered->Kept(DataReader::kGoodKey)
                                ? PlayerNotices::kStoreMoved
                                : PlayerNotices::kProgressLost);

    // 2. The window. Headless runs draw only when a screenshot asks for it.
    if (!m_options.headless) {
        Renderer::Config config;
        config.fullscreen = m_options.window == Options::Window::Fullscreen;
        m_renderer = SdlPlatform::CreateRenderer(config, error);
        if (!m_renderer) return false;
    } else {
        Camera::SetScreenSize(1920, 1080);
        Camera::SetViewport({0, 0, 1, 1});
    }

    // 3. Audio, falling back to the silent driver where there is no device, opened on a worker
    // while the first scene is built and drawn (the frame loop takes it in): the first frame does
    // not wait for it. Only once the window's video is up, so SDL is never started from two
    // threads at once. A headless run has nobody to hear it and opens none (its effects and music
    // are no-ops).
    if (!m_options.headless) {
        Audio::BeginOpen();
        m_audioOpen = true;
    }

    // 4. The world, its frame systems in frame order, and the first scene.
    m_world = std::make_unique<World>();
    m_world->AddSystem(std::make_unique<InputSystem>());
    m_world->AddSystem(std::make_unique<Physics2D>());
    auto recorder = std::make_unique<DayRecorder>(*m_store, m_options.seed);
    m_recorder = recorder.get();
    m_world->AddSystem(std::move(recorder));
    CatalogFetcher::SetEndpoint(m_options.dbUrl.empty() ? std::string(DAYBREW_DB_URL)
                                                        : m_options.dbUrl);
    // --lang chooses the language as the title's panel would: stored for every later scene.
    if (!m_options.lang.empty()) m_store->SetString("lang", m_options.lang);
    RegisterScenes(*m_world);
    if (m_world->SceneCount() == 0) {
        *error = "no scenes are registered";
        return false;
    }
    m_world->LoadScene(0);
    return true;
}

void App::Frame(float seconds) {
    m_recorder->BeforeFrame(seconds);
    m_world->Step(seconds);
    m_recorder->AfterFrame(*m_world);
}

bool App::PrepareReplay(std::string* error) {
    std::optional<DayJournal> journal = DayJournal::Load(m_options.replayFile, error);
    if (!journal) return false;
    std::error_code ec;
    const auto dir = std::filesystem::temp_directory_path(ec) /
                     ("daybrew-replay-" + std::to_string(std::random_device{}()));
    if (ec || !std::filesystem::create_directories(dir, ec)) {
        *error = "cannot make a folder to replay in: " + ec.message();
        return false;
    }
    m_replayDir = dir.string();
    auto store = SettingsStore::Open(m_replayDir, error);
    if (!store || !JournalPlayer::PutStore(*store, *journal)) {
        if (store) *error = "cannot write the day's store to " + m_replayDir;
        return false;
    }
    m_replay = std::make_unique<DayJournal>(std::move(*journal));
    return true;
}

int App::RunReplay() {
    std::string error;
    const std::optional<JournalPlayer::Outcome> outcome =
        JournalPlayer::Play(*this, *m_replay, &error);
    if (!outcome) {
        std::cerr << "daybrew: " << error << '\n';
        return 2;
    }
    const nlohmann::json answer = {{"frames", outcome->frames},
                                   {"saveMatches", outcome->saveMatches},
                                   {"stateMatches", outcome->stateMatches},
                                   {"differing", outcome->differing},
                                   {"state", nlohmann::json::parse(outcome->state)}};
    std::cout << answer.dump() << '\n';
    if (!outcome->Matches()) std::cerr << "daybrew: the replay did not end as the day did\n";
    return outcome->Matches() ? 0 : 1;
}

int App::RunExportReplay() {
    const std::string text = m_store->GetString(DayJournal::kKey);
    std::string error;
    const std::optional<DayJournal> journal =
        text.empty() ? std::nullopt : DayJournal::FromText(text, &error);
    if (!journal) {
        std::cerr << "daybrew: "
                  << (text.empty() ? "no day has been played to its end in " + Device::PrefPath()
                                   : "the kept journal is damaged: " + error)
                  << '\n';
        return 1;
    }
    if (!journal->Write(m_options.exportReplayFile, &error)) {
        std::cerr << "daybrew: " << error << '\n';
        return 1;
    }
    return 0;
}

bool App::Screenshot(const std::string& path, std::string* error) {
    if (!m_renderer) {
        Renderer::Config config;
        config.headless = true;
        config.width = 1280;
        config.height = 720;
        m_renderer = SdlPlatform::CreateRenderer(config, error);
        if (!m_renderer) return false;
    }
    m_renderer->RenderFrame(*m_world);
    // The picture is made in a scratch file and copied with every write checked: a target that
    // takes the bytes and then refuses them (a full disk, /dev/full) is an error, not an empty
    // file answered with ok.
    const std::string scratch = ScratchPath();
    const bool written =
        m_renderer->Screenshot(scratch, error) && CopyChecked(scratch, path, error);
    std::error_code ec;
    std::filesystem::remove(scratch, ec);
    return written;
}

int App::Run() {
    if (m_replay) return RunReplay();
    if (!m_options.exportReplayFile.empty()) return RunExportReplay();
    if (m_options.automation) return RunAutomation();
    if (m_options.headless) return RunHeadless();
    return RunWindowed();
}

int App::RunAutomation() {
    // A page has no standard input: its script sends the commands, and the window stays live.
    if (!m_options.headless) {
        auto driver = std::make_unique<AutomationDriver>(*this);
        if (CommandPort::Open([this, &d = *driver](const std::string& line) {
                // A touch the page was given before this command is the game's before it runs.
                m_renderer->PumpEvents();
                const nlohmann::json answer = d.Execute(line);
                m_driverQuit = d.QuitRequested();
                return DriverProtocol::AnswerLine(answer);
            })) {
            m_driver = std::move(driver);
            return RunWindowed();
        }
    }
    // A driven window plays its sounds from the first command on.
    if (Audio::Opening()) Audio::FinishOpening(true);
    AutomationDriver driver(*this);
    std::string line;
    while (!driver.QuitRequested()) {
        const DriverProtocol::LineStatus status = DriverProtocol::ReadLine(std::cin, line);
        if (status == DriverProtocol::LineStatus::End) break;
        const nlohmann::json answer =
            status == DriverProtocol::LineStatus::TooLong
                ? DriverProtocol::Fail("command longer than " +
                                       std::to_string(DriverProtocol::kMaxLineBytes) + " bytes")
                : driver.Execute(line);
        std::cout << DriverProtocol::AnswerLine(answer) << '\n' << std::flush;
    }
    return 0;
}

void App::CatchStopSignals() {
    g_stopSignal = 0;
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGINT, OnStopSignal);
}

int App::RunHeadless() {
    // With nobody to play, a headless run keeps game time at the fixed step until asked to quit,
    // or until a signal caught by CatchStopSignals ends it.
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    while (!Device::QuitRequested() && g_stopSignal == 0) {
        Frame(kFixedStep);
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    if (g_stopSignal != 0)
        std::cerr << "daybrew: " << (g_stopSignal == SIGTERM ? "SIGTERM" : "SIGINT")
                  << " received, the headless run ends\n";
    return 0;
}

int App::RunWindowed() {
    using Clock = FrameLoop::Clock;
    // The loop's state lives in the frame itself: in a page the browser calls it after Run ended.
    auto frame = [this, last = Clock::now(), idleWait = false,
                  wakeDue = true](bool resumed) mutable -> std::optional<FrameLoop::Pause> {
        if (Device::QuitRequested() || m_driverQuit) return std::nullopt;
        if (!m_renderer->PumpEvents()) return std::nullopt;
        if (Audio::Opening()) Audio::FinishOpening(false);
        const bool input = !InputQueue::Empty();

        const auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // After an idle wait the whole wait is game time (a routine's wait may end in it); the
        // time a page stood hidden is none.
        if (!idleWait) dt = std::min(dt, kMaxLiveFrame);
        if (resumed) dt = 0;
        // A driven page steps game time by its commands alone.
        if (!m_driver) Frame(dt);

        // A still screen is drawn again only when something may have changed on it: input, a
        // window event, a timed wake that came due, or anything live. What the drawing itself
        // changes (a gauge an Update moves) keeps the loop awake as long as it changes.
        const World::Pace pace = m_world->LivePace();
        bool live = pace != World::Pace::Still;
        // A driven page's commands change the world between the browser's frames, unseen by
        // the loop's own reasons: each frame there draws what changed (nothing, when nothing did).
        const bool driven = m_driver != nullptr;
        if (!idleWait || live || input || wakeDue || driven || m_renderer->ConsumeRedraw()) {
            m_renderer->RenderFrame(*m_world);
            live = live || m_renderer->DrewChanges();
            // Start-up ends here for the player (the start-up benchmark waits for this line).
            if (!std::exchange(m_shownFirstFrame, true)) Log::Info("first frame shown");
        }
        // Where the display does not hold presents to its refresh (no vsync), the loop keeps to
        // 60 frames a second by itself rather than drawing as fast as it can; a screen where only
        // ambient motion lives (a swaying sign, rising steam) or an Update moves a gauge is drawn
        // at half that.
        const bool calm = pace != World::Pace::Full && !input;
        FrameLoop::Pause pause{now + (calm ? kAmbientFrame : kFullFrame)};

        // A still screen waits for input or the next timed wake instead of spinning.
        idleWait = !live && InputQueue::Empty();
        if (idleWait) {
            const float wake = m_world->NextWakeIn();
            pause.idleWaitMs =
                static_cast<int>(std::clamp(wake * 1000.f, 1.f, float(kMaxIdleWaitMs)));
            wakeDue = wake * 1000.f <= float(kMaxIdleWaitMs);
        }
        return pause;
    };
    FrameLoop::Run(
        std::move(frame), [this](int ms) { m_renderer->WaitEvent(ms); },
        [this] { PauseForDevice(); });
    return 0;
}

void App::PauseForDevice() {
    // A phone may end a hidden page without another frame: the game stands still behind its
    // settings panel, as the player would have left it, and what was saved is already committed.
    m_recorder->DevicePaused();
    // The panel is hidden until opened, so it is looked for among every object.
    for (GameObject* panel : m_world->FindAll("Pn_Setting", false)) {
        auto* settings = panel->GetComponent<SettingController>();
        if (settings && !panel->shown()) settings->Open();
    }
}
