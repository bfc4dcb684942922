/*
 * Runs a table of text, byte limit and expected output through Printable: control bytes and
 * backslashes come out as \x and two hex digits, and the dots after cut text come on top of the
 * limit.
 */
#include "engine/core/printable.h"

#include <gtest/gtest.h>

namespace {

TEST(Printable, EscapesControlBytesAndCutsLongTextWithoutSplittingACharacter) {
    struct Case {
        std::string text;
        std::size_t maxBytes;
        std::string shown;
    };
    const Case cases[] = {
        {"plain", 80, "plain"},
        {"a\tb\x1b[2Jc\\", 80, "a\\x09b\\x1b[2Jc\\x5c"},
        {std::string(1 << 20, 'x'), 80, std::string(80, 'x') + "..."},
        {"ab\xc3\xa9", 3, "ab..."},  // é is two bytes: not cut in half
        {"ab\xc3\xa9", 4, "ab\xc3\xa9"},
        {std::string("a\0b", 3), 80, "a\\x00b"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::Printable(c.text, c.maxBytes), c.shown);
}

}  // namespace
