#include "game/flow/attempt_text_modifier.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/render/text_mesh.h"
#include "level_menus_fixture.h"

namespace {

using AttemptTextModifierTest = testing_support::LevelMenusTest;

TEST_F(AttemptTextModifierTest, TheLevelsTextShowsTheNumberOfTheComingAttempt) {
    auto* text =
        game::MovePlatform::Instance()->GetComponent<game::PlatformDataContainer>()->AttemptText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Attempt 1");  // as the level brings it
    attemptText->UpdateAttemptText(1);     // one attempt counted: the second comes
    EXPECT_EQ(text->text(), "Attempt 2");
    attemptText->UpdateAttemptText(0);  // after a win the next run starts again at one
    EXPECT_EQ(text->text(), "Attempt 1");
    attemptText->UpdateAttemptText(std::numeric_limits<std::int32_t>::max());  // no further
    EXPECT_EQ(text->text(), "Attempt 2147483647");
}

}  // namespace
