#include "engine/storage/json_field.h"

#include <gtest/gtest.h>

namespace {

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
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.text, c.read), c.message) << c.text;
}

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
