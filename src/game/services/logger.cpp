/*
 * Passes the message as a format argument, so braces in it print literally.
 */
#include "game/services/logger.h"

#include "engine/core/log.h"

namespace game {

void Logger::LogAndroid(std::string_view message) {
    engine::Log::Info("{}", message);
}

}  // namespace game
