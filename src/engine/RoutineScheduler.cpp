#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <limits>

#include "engine/Component.h"
#include "engine/GameClock.h"
#include "engine/GameObject.h"

namespace {

using Kind = Routine::promise_type::WaitKind;

// A wait of 0.4 s ends on the frame where 0.4 s have passed; the tolerance keeps sums of 1/60
// from missing that frame by a rounding error.
constexpr float kWaitTolerance = 1e-5f;

Routine::Handle Leaf(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : m_entries)
        if (!e.dead) Routine::DestroyChain(e.root);
}

void RoutineScheduler::Start(Behaviour* owner, std::string name, Routine routine) {
    if (routine.Done()) return;
    m_entries.push_back(
        Entry{owner, owner ? owner->gameObject() : nullptr, std::move(name), routine.Release()});
    Entry& e = m_entries.back();
    if (owner) ++owner->m_routineCount;
    Resume(e);
}

void RoutineScheduler::Resume(Entry& e) {
    Entry* outerRunning = m_running;
    const bool outerKilled = m_runningKilled;
    m_running = &e;
    m_runningKilled = false;

    Routine::Handle leaf = Leaf(e.root);
    leaf.resume();
    // Finished inner routines hand control back to the routine that awaited them, at once.
    while (!m_runningKilled) {
        leaf = Leaf(e.root);
        if (!leaf.done()) break;
        Routine::Handle parent = leaf.promise().parent;
        if (!parent) break;
        parent.promise().child = {};
        parent.promise().wait = Kind::None;
        leaf.destroy();
        parent.resume();
    }
    const bool killed = m_runningKilled;
    m_running = outerRunning;
    m_runningKilled = outerKilled;
    if (killed || e.root.done()) Kill(e);
}

void RoutineScheduler::Kill(Entry& e) {
    if (e.dead) return;
    if (m_running == &e) {
        // Stopped from inside itself: its frame is on the stack; Resume frees it on the way out.
        m_runningKilled = true;
        return;
    }
    e.dead = true;
    m_anyDead = true;
    if (e.owner) --e.owner->m_routineCount;
    Routine::DestroyChain(std::exchange(e.root, {}));
}

void RoutineScheduler::Stop(Behaviour* owner, const std::string& name) {
    if (!owner || owner->m_routineCount == 0) return;
    // By index: a routine's locals, destroyed by Kill, may start routines of their own.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {  // NOLINT(modernize-loop-convert)
        Entry& e = m_entries[i];
        if (!e.dead && e.owner == owner && e.name == name) Kill(e);
    }
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    if (!owner || owner->m_routineCount == 0) return;
    // Owners usually go in, or against, the order their routines began (a scene torn down),
    // so searching from both ends finds them at once instead of walking every routine.
    std::size_t lo = 0, hi = m_entries.size();
    while (lo < hi && owner->m_routineCount > 0) {
        Entry& front = m_entries[lo++];
        if (!front.dead && front.owner == owner) Kill(front);
        if (lo >= hi || owner->m_routineCount == 0) break;
        Entry& back = m_entries[--hi];
        if (!back.dead && back.owner == owner) Kill(back);
    }
    TrimEnds();
}

void RoutineScheduler::TrimEnds() {
    // Not during a pass: it walks the entries by index.
    if (m_ticking) return;
    while (!m_entries.empty() && m_entries.front().dead) m_entries.pop_front();
    while (!m_entries.empty() && m_entries.back().dead) m_entries.pop_back();
}

bool RoutineScheduler::IsRunning(const Behaviour* owner, const std::string& name) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const auto& e) {
        return !e.dead && e.owner == owner && e.name == name;
    });
}

void RoutineScheduler::Tick(float dt, float unscaledDt, std::uint64_t frame) {
    m_ticking = true;
    const std::size_t count = m_entries.size();  // routines started during the pass wait a frame
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = m_entries[i];
        if (e.dead) continue;
        // A routine pauses while its owner's object is hidden.
        if (e.owner && !(e.object && e.object->shown())) continue;

        auto& p = Leaf(e.root).promise();
        if (p.suspendedFrame >= frame) continue;
        bool due = false;
        switch (p.wait) {
            case Kind::Seconds:
                p.remaining -= dt;
                due = p.remaining <= kWaitTolerance;
                break;
            case Kind::Realtime:
                p.remaining -= unscaledDt;
                due = p.remaining <= kWaitTolerance;
                break;
            case Kind::Frame:
                due = true;
                break;
            case Kind::Until:
                due = !p.until || p.until();
                break;
            case Kind::None:
                due = true;
                break;
            case Kind::Child:
                break;
        }
        if (due) Resume(e);
    }
    m_ticking = false;
    Compact();
}

void RoutineScheduler::Compact() {
    if (!m_anyDead) return;  // most frames: nothing ended, nothing to walk
    m_anyDead = false;
    std::erase_if(m_entries, [](const Entry& e) { return e.dead; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.dead; }));
}

bool RoutineScheduler::AnyFrameWaits() const {
    return std::any_of(m_entries.begin(), m_entries.end(), [](const Entry& e) {
        if (e.dead) return false;
        const Kind k = Leaf(e.root).promise().wait;
        return k == Kind::Frame || k == Kind::Until || k == Kind::None;
    });
}

float RoutineScheduler::ShortestWait() const {
    float best = std::numeric_limits<float>::max();
    for (const auto& e : m_entries) {
        if (e.dead) continue;
        // A paused routine's wait is not running down, so it wakes nothing.
        if (e.owner && !(e.object && e.object->shown())) continue;
        const auto& p = Leaf(e.root).promise();
        if (p.wait == Kind::Seconds || p.wait == Kind::Realtime) best = std::min(best, p.remaining);
    }
    return best;
}
