#include "game/save/challenges.h"

#include <gtest/gtest.h>

namespace {

// A percentage read from the file is one: the challenge row draws it as "N%".
TEST(ChallengesRecord, ProgressIsReadAsAPercentage) {
    const std::pair<const char*, int> cases[] = {
        {R"({"challengeIndex":3,"challengePercentage":45})", 45},
        {R"({"challengeIndex":3,"challengePercentage":2147483647})", 100},
        {R"({"challengeIndex":3,"challengePercentage":101})", 100},
        {R"({"challengeIndex":3,"challengePercentage":-2147483648})", 0},
        {R"({"challengeIndex":3})", 0},
    };
    for (auto [text, percentage] : cases) {
        const game::Challenges entry = game::Challenges::FromJson(nlohmann::json::parse(text));
        EXPECT_EQ(entry.challengePercentage, percentage) << text;
        EXPECT_EQ(entry.challengeIndex, 3) << text;
    }
}

}  // namespace
