// The game clock: frame time (real time x time scale), unscaled time, and the time scale.
// Everything the game animates reads this clock; nothing reads the operating system's.
#pragma once

#include <cstdint>

class GameClock {
public:
    static float deltaTime() { return s_dt; }
    static float unscaledDeltaTime() { return s_unscaledDt; }
    static double time() { return s_time; }
    static double unscaledTime() { return s_unscaledTime; }
    static float timeScale() { return s_timeScale; }
    static void SetTimeScale(float scale) { s_timeScale = scale < 0 ? 0 : scale; }
    static std::uint64_t frameCount() { return s_frame; }

    // Advances by one frame of `realSeconds`; called once per frame by the world.
    static void Advance(float realSeconds) {
        s_unscaledDt = realSeconds;
        s_dt = realSeconds * s_timeScale;
        s_unscaledTime += realSeconds;
        s_time += s_dt;
        ++s_frame;
    }
    // Everything the clock holds, to take a run up again exactly where it stood.
    struct Snapshot {
        float dt = 0, unscaledDt = 0, timeScale = 1;
        double time = 0, unscaledTime = 0;
        std::uint64_t frame = 0;
    };
    static Snapshot Capture() {
        return {s_dt, s_unscaledDt, s_timeScale, s_time, s_unscaledTime, s_frame};
    }
    static void Restore(const Snapshot& s) {
        s_dt = s.dt;
        s_unscaledDt = s.unscaledDt;
        s_timeScale = s.timeScale;
        s_time = s.time;
        s_unscaledTime = s.unscaledTime;
        s_frame = s.frame;
    }
    static void Reset() {
        s_dt = s_unscaledDt = 0;
        s_time = s_unscaledTime = 0;
        s_timeScale = 1;
        s_frame = 0;
    }

private:
    static inline float s_dt = 0, s_unscaledDt = 0, s_timeScale = 1;
    static inline double s_time = 0, s_unscaledTime = 0;
    static inline std::uint64_t s_frame = 0;
};
