#pragma once
// Starts the services layer under the environment name and, once it is up, asks for the
// start-up rating prompt on the "google" flavour or on a restricted profile. Services that come
// up late never open the prompt over a level being played: it waits for the menu. Lives for the
// whole run.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/singleton.h"

namespace game {

class InitializeServices : public engine::Behaviour, public engine::Singleton<InitializeServices> {
public:
    static inline std::string environment = "production";

    // Registers (or removes a later copy's object) and survives loads.
    void Awake() override;
    // The launch sequence.
    void Start() override;

    // Whether the launch is over: the services failed, or started and the prompt was asked for.
    bool launchEnded() const { return _launchEnded; }

private:
    engine::Sequence Launch();

    bool _launchEnded = false;
};

}  // namespace game
