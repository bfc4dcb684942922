#pragma once
// Ends the start-up loading screen. The start-up has no work of its own yet that the screen
// waits for (the online services will take this over and close it when they are done), so it
// closes the screen before the first frame the player sees.
#include "engine/core/behaviour.h"

namespace game {

class StartupScreenCloser : public engine::Behaviour {
public:
    StartupScreenCloser() = default;
    StartupScreenCloser(const StartupScreenCloser&) = default;

    // After the loading screen has opened itself.
    int executionOrder() const override { return 100; }
    void Start() override;
};

}  // namespace game
