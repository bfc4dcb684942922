#pragma once
// Opens a web page in the player's browser.
#include <string_view>

namespace engine {

// Hands an http or https address to the system's browser. Headless runs (and any other address)
// open nothing. False when nothing was opened.
bool OpenUrl(std::string_view url);

}  // namespace engine
