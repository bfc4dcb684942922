#include <gtest/gtest.h>

#include "engine/core/engine_fixture.h"

namespace {

struct Late : engine::Module {
    int polls = 0;
    void PollInput() override { ++polls; }
};

// Creates another module from inside its own hook, as UI code does on a first click.
struct Early : engine::Module {
    void PollInput() override { engine::Engine::Get().Use<Late>(); }
};

}  // namespace

TEST(ModuleTest, AModuleCreatedDuringAHookJoinsSafely) {
    engine::Engine e;
    e.Use<Early>();
    e.RunFrames(3);
    ASSERT_NE(e.Find<Late>(), nullptr);
    EXPECT_EQ(e.Find<Late>()->polls, 3);  // joined the walk of the frame that created it
}
