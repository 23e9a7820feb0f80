/*
 * Records one day of play as a DayJournal. SceneLoading opens the journal with the starting
 * conditions, BeforeFrame must run ahead of each frame while its input is still queued, and
 * AfterFrame closes the journal once the day number in the data has changed. With no journal open,
 * the frame methods do nothing.
 */
#include "app/DayRecorder.h"

#include "app/AutomationDriver.h"
#include "data/CmmUtil.h"
#include "data/DataReader.h"
#include "engine/Camera.h"
#include "engine/GameClock.h"
#include "engine/InputQueue.h"
#include "engine/Log.h"
#include "platform/SettingsStore.h"
#include "ui/SoundMngr.h"

#ifndef DAYBREW_VERSION
#define DAYBREW_VERSION "dev"
#endif

namespace {

DayJournal::Screen ScreenNow() {
    return {Camera::ScreenWidth(), Camera::ScreenHeight(), Camera::Viewport()};
}

}  // namespace

DayRecorder::DayRecorder(SettingsStore& store, std::optional<std::uint64_t> seed)
    : m_store(store), m_seed(seed) {}

void DayRecorder::SceneLoading(World& world, int index) {
    // Dropped before the checks, so any scene load abandons an unfinished day.
    m_journal.reset();
    if (index < 0 || index >= world.SceneCount() || world.SceneName() != kGameScene) return;
    if (m_instead) {
        // Emptied before it is called, so it runs once and may register a successor.
        std::exchange(m_instead, nullptr)();
        return;
    }
    // The day starts here: what the scene about to be built will read.
    DayJournal& j = m_journal.emplace();
    m_frames = 0;
    j.version = DAYBREW_VERSION;
    j.seed = m_seed;
    j.randomState = CmmUtil::RandomState();
    j.catalog = DayJournal::Fingerprint(DataReader::fbData.value_or(""));
    j.clock = GameClock::Capture();
    j.screen = ScreenNow();
    // The store also holds the last day's journal; copying it would nest every earlier day inside
    // the new one.
    for (auto& [key, value] : m_store.All())
        if (key != DayJournal::kKey) j.store.emplace_back(key, value);
    m_startDay = DataReader::GetData().day;
    m_soundsAtStart = SoundMngr::PlayCounts();
}

void DayRecorder::BeforeFrame(float seconds) {
    if (!m_journal) return;
    DayJournal& j = *m_journal;
    j.AddFrame(seconds);
    if (m_frames < UINT32_MAX) ++m_frames;
    const std::uint32_t frame = m_frames;
    const DayJournal::Screen now = ScreenNow();
    if (now != (j.screens.empty() ? j.screen : j.screens.back().screen))
        j.screens.push_back({frame, now});
    // Looked at and put back in the same order: the frame reads the queue as it was.
    std::vector<InputEvent> events = InputQueue::Drain();
    for (const InputEvent& e : events) {
        j.events.push_back({frame, e});
        InputQueue::Push(e);
    }
}

void DayRecorder::AfterFrame(World& world) {
    if (m_journal && DataReader::GetData().day != m_startDay) Finish(world);
}

void DayRecorder::DevicePaused() {
    // m_frames counts frames already begun, so a pause after 10 frames is noted as 11.
    if (m_journal) m_journal->devicePauses.push_back(m_frames + 1);
}

void DayRecorder::Finish(World& world) {
    DayJournal& j = *m_journal;
    j.endSave = m_store.GetString(DataReader::kKey);
    j.endState = DayJournal::EndState(AutomationDriver::StateOf(world), m_soundsAtStart);
    if (!m_store.SetString(DayJournal::kKey, j.ToText()))
        Log::Warning("DayRecorder: the day's journal could not be kept");
    // Comes last because j refers into m_journal. It also runs when storing failed, and that day
    // is then given up.
    m_journal.reset();
}
