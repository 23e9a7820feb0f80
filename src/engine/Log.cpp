/*
 * Writes tagged lines to standard error when their level reaches a shared threshold. The public
 * functions all go through Write, which checks the atomic level before taking the lock.
 */
#include "engine/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace Log {
namespace {

std::atomic<Level> g_level{Level::Info};
std::mutex g_mutex;

void Write(Level level, std::string_view tag, std::string_view message) {
    // Off ranks above Error, so it silences every message.
    if (level < g_level.load(std::memory_order_relaxed)) return;
    // The catalog worker logs too; one lock keeps lines whole.
    std::lock_guard lock(g_mutex);
    // A string_view need not end in a null character, so explicit lengths bound the printing.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(tag.size()), tag.data(),
                 static_cast<int>(message.size()), message.data());
}

}  // namespace

void SetLevel(Level level) {
    g_level.store(level);
}
Level GetLevel() {
    return g_level.load();
}

void Debug(std::string_view message) {
    Write(Level::Debug, "debug", message);
}
void Info(std::string_view message) {
    Write(Level::Info, "info", message);
}
void Warning(std::string_view message) {
    Write(Level::Warning, "warn", message);
}
void Error(std::string_view message) {
    Write(Level::Error, "error", message);
}

}  // namespace Log
