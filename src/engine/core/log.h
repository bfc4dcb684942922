#pragma once
// Diagnostic lines on standard error (standard output is kept for machine-readable run output).
#include <fmt/format.h>

#include <string_view>

namespace engine {

class Log {
public:
    enum class Level { Info, Warning, Error, Silent };

    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) {
        Write(Level::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) {
        Write(Level::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        Write(Level::Error, fmt::format(f, std::forward<A>(a)...));
    }
    static void Write(Level level, std::string_view text);
    // Lines below this level are dropped.
    static void setThreshold(Level level);
    static Level threshold();
};

}  // namespace engine
