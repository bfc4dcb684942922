#pragma once
// The game's logging facade for its online side. Only the information path writes (to the
// engine's log); the others are kept quiet in shipped builds.
#include <string_view>

#include "engine/core/math.h"

namespace game {

class Logger {
public:
    static void Log(std::string_view) {}
    static void Log(std::string_view, const engine::Color&) {}
    static void LogWarning(std::string_view) {}
    static void LogError(std::string_view) {}
    static void LogiOS(std::string_view) {}
    // Writes `message` (empty text when there is none) to the log as information.
    static void LogAndroid(std::string_view message = {});
};

}  // namespace game
