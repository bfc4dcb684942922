/*
 * Shortens the text first and escapes it afterwards, so the limit counts input bytes and the
 * result can be longer.
 */
#include "engine/core/printable.h"

#include <fmt/format.h>

namespace engine {

std::string Printable(std::string_view text, std::size_t maxBytes) {
    bool cut = false;
    if (text.size() > maxBytes) {
        // Indexes the first dropped byte: for bytes 61 C3 A9 and a limit of 2, end falls to 1.
        std::size_t end = maxBytes;
        // Back to the first byte of a character: continuation bytes are 10xxxxxx.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        text = text.substr(0, end);
        cut = true;
    }
    std::string out;
    out.reserve(text.size() + 3);
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '\\')
            out += fmt::format("\\x{:02x}", u);
        else
            out += c;
    }
    if (cut) out += "...";
    return out;
}

}  // namespace engine
