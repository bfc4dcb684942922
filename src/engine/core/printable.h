#pragma once
// Outside text made safe to print in a message or on a terminal: control bytes and the
// backslash as \xNN, and at most a given number of the text's bytes, so a line of a megabyte or
// one holding escape sequences never floods or garbles the screen.
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace engine {

// `text` with control bytes and '\' escaped as \xNN; beyond `maxBytes` of it, "..." instead of
// the rest (a UTF-8 character is never cut in two).
std::string Printable(std::string_view text,
                      std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

}  // namespace engine
