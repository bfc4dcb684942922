#pragma once
// The machine-readable lines a headless run prints (one JSON object a line), kept apart from
// the log. Standard output unless a test points it elsewhere.
#include <iosfwd>
#include <string_view>

namespace engine {

class RunOutput {
public:
    // Writes `jsonObject` and a newline, and flushes.
    static void Line(std::string_view jsonObject);
    // Where lines go from now on; nullptr restores standard output. Not owned: it must outlive
    // its use.
    static void Redirect(std::ostream* stream);
};

}  // namespace engine
