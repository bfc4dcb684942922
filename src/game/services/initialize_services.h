#pragma once
// Starts the services layer under the environment name and, once it is up, asks for the
// start-up rating prompt on the "google" flavour or on a restricted profile. Lives for the whole
// run.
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

private:
    engine::Sequence Launch();
};

}  // namespace game
