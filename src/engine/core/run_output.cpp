/*
 * Writes lines to g_stream, or std::cout while it is null, flushing each so a piped reader sees it
 * at once.
 */
#include "engine/core/run_output.h"

#include <iostream>

namespace engine {

namespace {
std::ostream* g_stream = nullptr;
}

void RunOutput::Line(std::string_view jsonObject) {
    std::ostream& out = g_stream ? *g_stream : std::cout;
    out << jsonObject << '\n';
    out.flush();
}

void RunOutput::Redirect(std::ostream* stream) {
    g_stream = stream;
}

}  // namespace engine
