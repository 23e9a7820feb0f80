// Runs the routines of every behaviour: resumes what is due once per frame, after Update.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"

class Behaviour;
class GameObject;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    void Start(Behaviour* owner, std::string name, Routine routine);
    void Stop(Behaviour* owner, const std::string& name);
    void StopAll(Behaviour* owner);
    bool IsRunning(const Behaviour* owner, const std::string& name) const;

    // One pass: each routine whose owner is shown advances its wait and resumes when due.
    void Tick(float dt, float unscaledDt, std::uint64_t frame);
    std::size_t Count() const;
    // Any routine that must run next frame (a frame or condition wait), or the shortest timed
    // wait left, in seconds (large when none).
    bool AnyFrameWaits() const;
    float ShortestWait() const;

private:
    struct Entry {
        Behaviour* owner;
        const GameObject* object;  // the owner's object: hidden means paused
        std::string name;
        Routine::Handle root;
        bool dead = false;
    };
    // Resumes the innermost awaited routine and unwinds finished ones into their parents.
    void Resume(Entry& e);
    void Kill(Entry& e);
    void Compact();
    void TrimEnds();

    // A deque keeps entries in place while routines start routines during a pass, and keeps them
    // close together in memory for the per-frame walk.
    std::deque<Entry> m_entries;
    Entry* m_running = nullptr;  // the entry being resumed: stopping it is deferred
    bool m_runningKilled = false;
    bool m_ticking = false;
    bool m_anyDead = false;  // an entry was killed since the last Compact
};
