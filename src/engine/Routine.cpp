#include "engine/Routine.h"

#include <string>

#include "engine/GameClock.h"
#include "engine/Log.h"

void Routine::promise_type::unhandled_exception() {
    // A routine that throws ends there; the game goes on and the log says why.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

void Routine::DestroyChain(Handle h) {
    // Innermost first, so locals go in the reverse order of their making.
    if (!h) return;
    if (h.promise().child) DestroyChain(std::exchange(h.promise().child, {}));
    h.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> outer) {
    Handle inner = Release();
    inner.promise().parent = outer;
    outer.promise().child = inner;
    outer.promise().wait = promise_type::WaitKind::Child;
    return inner;
}

void routine_detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = kind;
    p.remaining = seconds;
    p.until = std::move(until);
    p.suspendedFrame = GameClock::frameCount();
}
