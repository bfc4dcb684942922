/*
 * Filters diagnostic lines by level and prints them.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>

namespace engine {

namespace {
// Lines come from the save writer's thread too.
std::atomic<Log::Level> g_threshold{Log::Level::Info};
}  // namespace

void Log::Write(Level level, std::string_view text) {
    if (level < g_threshold) return;
    // Indexed by the Level value, so the order must match the enum.
    static constexpr const char* kNames[] = {"info", "warning", "error", ""};
    // The explicit length is needed because a string_view need not be null-terminated.
    std::fprintf(stderr, "[%s] %.*s\n", kNames[static_cast<int>(level)],
                 static_cast<int>(text.size()), text.data());
}

void Log::setThreshold(Level level) {
    g_threshold = level;
}
Log::Level Log::threshold() {
    return g_threshold;
}

}  // namespace engine
