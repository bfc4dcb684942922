/*
 * Checks that a JSON read either gives the right value or fails with a message that leads to the
 * mistake. Documents already parsed are wrapped in a JsonField, and the steps taken through it
 * with [] make up the path shown in an error, such as a.b[1]. Files on disk go through ParseFile,
 * which reports bad syntax, oversized numbers, folders and missing files as JsonError. Text from
 * outside goes through ParseJsonText, which reports failure by an empty optional and a reason
 * instead. The tests share no state, so they can run in any order.
 */
#include "engine/storage/json_field.h"

#include <gtest/gtest.h>

#include <fstream>

#include "game/save/save_fixture.h"

namespace {

// Runs one read on the parsed text and returns the message it throws. A read that wrongly succeeds
// gives "no error", which matches no expected message, so the case fails. The text itself must be
// valid JSON: it is parsed outside the try, and a parser exception would escape.
std::string ErrorOf(const std::string& text,
                    const std::function<void(const engine::JsonField&)>& read) {
    const nlohmann::json doc = nlohmann::json::parse(text);
    try {
        read(engine::JsonField("data/x.json", doc));
    } catch (const engine::JsonError& e) {
        return e.what();
    }
    return "no error";
}

TEST(JsonField, ErrorsNameFileFieldAndExpectation) {
    struct Case {
        std::string text;
        std::function<void(const engine::JsonField&)> read;
        std::string message;
    };
    // The number cases sit just past a boundary: 5000000000 is whole but above the 32-bit limit of
    // 2147483647, and 18446744073709551616 is 2^64, one more than an unsigned 64-bit integer
    // holds. "été à Paris" is 11 characters but 14 bytes, so the 11 in its message shows that the
    // limit counts characters.
    const std::vector<Case> cases = {
        {R"({"a":1})", [](auto& j) { j["b"].Int(); }, "data/x.json: b: missing"},
        {R"({"a":"x"})", [](auto& j) { j["a"].Int(); },
         "data/x.json: a: expected a whole number, found text"},
        {R"({"a":1.5})", [](auto& j) { j["a"].Int(); },
         "data/x.json: a: expected a whole number, found a fractional number"},
        {R"({"a":5000000000})", [](auto& j) { j["a"].Int(); },
         "data/x.json: a: expected a 32-bit whole number, found 5000000000"},
        {R"({"a":{"b":[1,"two"]}})", [](auto& j) { j["a"]["b"].Items()[1].Float(); },
         "data/x.json: a.b[1]: expected a number, found text"},
        {R"({"c":[1,0,0]})", [](auto& j) { j["c"].Colour(); },
         "data/x.json: c: expected a colour [r, g, b, a], found an array"},
        {R"({"c":[1,0,2,1]})", [](auto& j) { j["c"].Colour(); },
         "data/x.json: c: expected colour components between 0 and 1"},
        {R"({"version":2})", [](auto& j) { j.RequireVersion(1); },
         "data/x.json: version: expected version 1, found 2"},
        {R"([1])", [](auto& j) { j["a"]; },
         "data/x.json: (document): expected an object, found an array"},
        {R"({"t":true})", [](auto& j) { j["t"].Text(); },
         "data/x.json: t: expected text, found true/false"},
        // Beyond 64 bits a whole number is still one, however the parser holds it.
        {R"({"a":18446744073709551616})", [](auto& j) { j["a"].Int(); },
         "data/x.json: a: expected a 32-bit whole number, found 1.8446744073709552e+19"},
        {R"({"a":18446744073709551616})", [](auto& j) { j["a"].Text(); },
         "data/x.json: a: expected text, found a whole number"},
        {R"({"t":"été à Paris"})", [](auto& j) { j["t"].Text(5); },
         "data/x.json: t: expected text of at most 5 characters, found 11"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.text, c.read), c.message) << c.text;
}

TEST(JsonField, WholeNumbersWrittenWithAFractionOfZeroAreRead) {
    const nlohmann::json doc = nlohmann::json::parse(R"({"a":3.0,"b":-2e3,"t":"\u00e9t\u00e9"})");
    const engine::JsonField j("x.json", doc);
    EXPECT_EQ(j["a"].Int(), 3);
    EXPECT_EQ(j["b"].Int(), -2000);
    EXPECT_EQ(j["t"].Text(3), "\u00e9t\u00e9");  // three characters in five bytes
}

// An absent member gives an empty result through Optional, whereas reading one through [] is an
// error. The whole number 2 is also accepted as a Float.
TEST(JsonField, ReadsValuesAndOptionalMembers) {
    const nlohmann::json doc = nlohmann::json::parse(
        R"({"i":-7,"f":2,"b":false,"t":"hé","c":[0.5,0.25,1,1],"v":[1,2,3]})");
    const engine::JsonField j("x.json", doc);
    EXPECT_EQ(j["i"].Int(), -7);
    EXPECT_FLOAT_EQ(j["f"].Float(), 2.0f);
    EXPECT_FALSE(j["b"].Bool());
    EXPECT_EQ(j["t"].Text(), "hé");
    EXPECT_EQ(j["c"].Colour(), engine::Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(j["v"].Vector3(), engine::Vec3(1, 2, 3));
    EXPECT_FALSE(j.Optional("nope"));
    EXPECT_EQ(j.Optional("i")->Int(), -7);
}

// Files as hostile content: every mistake names the file and, where it can, the field, and no
// message quotes what the file holds (settings files hold cipher keys).
TEST(JsonField, BrokenFilesAreNamedWithoutQuotingThem) {
    testing_support::TempFolder folder;
    const auto file = folder.path() / "f.json";
    const std::string secret = "Kx7#Lw2!pQz9Rt+N";
    const std::string hugeNumber(400, '9');
    struct Case {
        std::string text;
        std::string message;
    };
    // The column can be counted: the opening up to the value's quote takes 9 characters, the
    // secret 16 and its closing quote 1, then a space, so the stray word starts at column 28. In
    // the a[2] case two inner arrays close before the bad number, so the path must drop their
    // indexes and count them as elements 0 and 1.
    const std::vector<Case> cases = {
        {"{\"key\": \"" + secret + "\" oops}",
         "not valid JSON (syntax error at line 1, column 28, in key)"},
        {"{\"a\": 1,\n \"key\": \"" + secret, "not valid JSON (syntax error at line 2, column"},
        {"{\"version\": 1e999}", "version: a number too large to read"},
        {"{\"objects\": [{\"size\": [1, " + hugeNumber + "]}]}",
         "objects[0].size[1]: a number too large to read"},
        {"{\"a\": [[1], [2, 3], " + hugeNumber + "]}", "a[2]: a number too large to read"},
        {hugeNumber, "(document): a number too large to read"},
        {"", "not valid JSON (syntax error at line 1, column 1)"},
    };
    for (const Case& c : cases) {
        // The temporary stream is closed at the end of this statement, so the contents are on file
        // before ParseFile opens it.
        std::ofstream(file, std::ios::trunc) << c.text;
        try {
            engine::JsonField::ParseFile(file);
            ADD_FAILURE() << "no error for " << c.text.substr(0, 40);
        } catch (const engine::JsonError& e) {
            const std::string what = e.what();
            // Searching backwards from position 0 can match only at the start, so this requires
            // the path to come first.
            EXPECT_EQ(what.rfind(file.string() + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
            EXPECT_EQ(what.find(secret), std::string::npos) << what;
            // Only the inputs with 400 nines can trip this, as 1e999 has three.
            EXPECT_EQ(what.find("9999"), std::string::npos) << what;
            EXPECT_LT(what.size(), 200u) << what;
        }
    }
    // Something that is not a file.
    std::filesystem::remove(file);
    // The folder takes the same path, which is possible only once the file there has been removed.
    std::filesystem::create_directory(file);
    EXPECT_THROW(
        {
            try {
                engine::JsonField::ParseFile(file);
            } catch (const engine::JsonError& e) {
                EXPECT_EQ(std::string(e.what()),
                          file.string() + ": cannot be read (it is a folder)");
                // Rethrown so that EXPECT_THROW sees the exception; swallowing it here would count
                // as nothing thrown.
                throw;
            }
        },
        engine::JsonError);
}

TEST(JsonField, MissingOrBrokenFileIsAClearError) {
    EXPECT_THROW(
        {
            try {
                engine::JsonField::ParseFile("/nonexistent/formrun/file.json");
            } catch (const engine::JsonError& e) {
                EXPECT_NE(std::string(e.what()).find("/nonexistent/formrun/file.json"),
                          std::string::npos);
                throw;
            }
        },
        engine::JsonError);
}

}  // namespace

namespace {

// Both limits are inclusive: with maxDepth 3, three open brackets pass and four do not. The
// oversized inputs made only of spaces are not valid JSON either, so getting the size message
// shows that length is checked before parsing.
TEST(JsonField, TextFromOutsideIsBoundedBeforeItIsParsed) {
    struct Case {
        std::string text;
        engine::JsonParseLimits limits;
        bool parses;
        std::string why;
    };
    const std::string deep(80000, '[');
    const std::vector<Case> cases = {
        {R"({"a":[1,{"b":2}]})", {}, true, ""},
        {deep + std::string(80000, ']'), {}, false, "nested more than 64 deep"},
        {"[[[]]]", {.maxBytes = 64, .maxDepth = 3}, true, ""},
        {"[[[[]]]]", {.maxBytes = 64, .maxDepth = 3}, false, "nested more than 3 deep"},
        {R"(["[[[[[[["])", {.maxBytes = 64, .maxDepth = 1}, true, ""},  // brackets in a string
        {std::string(100, ' ') + "1",
         {.maxBytes = 64, .maxDepth = 3},
         false,
         "101 bytes is more than it may hold (64 bytes)"},
        {R"({"a":)", {}, false, "not valid JSON"},
        {"1e999999", {}, false, "not valid JSON"},
        // Sizes that round alike are told in bytes, so the message never reads "16.0 MB is more
        // than it may hold (16.0 MB)".
        {std::string((16u << 20) + 1, ' '),
         {.maxBytes = 16u << 20, .maxDepth = 3},
         false,
         "16777217 bytes is more than it may hold (16777216 bytes)"},
        {std::string(20u << 20, ' '),
         {.maxBytes = 16u << 20, .maxDepth = 3},
         false,
         "20.0 MB is more than it may hold (16.0 MB)"},
    };
    for (const Case& c : cases) {
        std::string why;
        // The reason string is new for each case, so a successful parse must leave it empty and no
        // earlier reason can carry over.
        const std::optional<nlohmann::json> doc = engine::ParseJsonText(c.text, c.limits, &why);
        EXPECT_EQ(doc.has_value(), c.parses) << c.text.substr(0, 40);
        EXPECT_EQ(why, c.why) << c.text.substr(0, 40);
    }
}

}  // namespace
