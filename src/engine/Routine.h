// Timed routines: C++20 coroutines owned by a behaviour.
//
//   Routine PourCup() { ...; co_await Wait(0.4f); ...; co_await NextFrame(); }
//   StartRoutine(PourCup());  StartRoutine("Sprinkle", Sprinkle());  StopRoutine("Sprinkle");
//
// A routine runs synchronously up to its first wait. Waits count game time (they stop while the
// time scale is 0) and only while the owner's object is shown. A routine may await another
// routine; the outer one resumes when the inner one ends. Destroying the owner destroys the
// routine's frame and its locals at once.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

class Behaviour;

class [[nodiscard]] Routine {
public:
    struct promise_type {
        enum class WaitKind : std::uint8_t { None, Seconds, Realtime, Frame, Until, Child };

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        WaitKind wait = WaitKind::None;
        float remaining = 0;               // seconds left for Seconds / Realtime
        std::uint64_t suspendedFrame = 0;  // a wait never ends in the frame it began
        std::function<bool()> until;
        std::coroutine_handle<promise_type> child;   // owned while awaited
        std::coroutine_handle<promise_type> parent;  // the routine awaiting this one
        const char* name = "";
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Done() const { return !m_handle || m_handle.done(); }
    Handle Release() { return std::exchange(m_handle, {}); }
    static void DestroyChain(Handle h);

    // Awaiting a routine runs it as a nested step of the awaiting one.
    bool await_ready() const noexcept { return Done(); }
    // Runs the inner routine at once, up to its first wait.
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> outer);
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (m_handle) DestroyChain(std::exchange(m_handle, {}));
    }
    Handle m_handle;
};

namespace routine_detail {

struct WaitAwaiter {
    Routine::promise_type::WaitKind kind;
    float seconds;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace routine_detail

// Waits `seconds` of game time.
inline routine_detail::WaitAwaiter Wait(float seconds) {
    return {Routine::promise_type::WaitKind::Seconds, seconds, {}};
}
// Waits `seconds` of unscaled time (interface motion while the game is paused).
inline routine_detail::WaitAwaiter WaitRealtime(float seconds) {
    return {Routine::promise_type::WaitKind::Realtime, seconds, {}};
}
// Waits until the next frame's routine pass.
inline routine_detail::WaitAwaiter NextFrame() {
    return {Routine::promise_type::WaitKind::Frame, 0, {}};
}
// Waits until `condition` holds, checked once per frame.
inline routine_detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {Routine::promise_type::WaitKind::Until, 0, std::move(condition)};
}
