#pragma once
// Opens a web page in the player's browser. A headless engine (headless runs and tests) never
// starts a browser: it prints {"event":"open_url","url":U} on the run output instead.
#include <string_view>

namespace engine {

// Hands an http or https address to the system's browser (any other address opens nothing: an
// address from a settings file must not start a program or open a file). False when nothing was
// opened or printed.
bool OpenUrl(std::string_view url);

}  // namespace engine
