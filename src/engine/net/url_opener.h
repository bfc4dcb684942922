#pragma once
// Opens a web page or a store link with the system's handler. A headless engine (headless runs
// and tests) never starts a browser: it prints {"event":"open_url","url":U} on the run output.
#include <string_view>

namespace engine {

class UrlOpener {
public:
    // False (and a log line) when the system could not open it.
    static bool Open(std::string_view url);
};

}  // namespace engine
