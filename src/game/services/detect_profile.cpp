#include "game/services/detect_profile.h"

#include "game/save/deployment_settings.h"

namespace game {

void DetectProfile::Awake() {
    if (!RegisterOrDestroyCopy(*this)) return;
    gameObject().DontDestroyOnLoad();
    ISkids = false;
    CheckForProfile();
}

std::map<std::string, bool> DetectProfile::GetRestrictionsOnDevice() const {
    // No platform this game builds for here has a user-restriction bridge.
    return DeploymentSettings::Get().simulatedUserRestrictions;
}

void DetectProfile::CheckForProfile() {
    for (const auto& [name, on] : GetRestrictionsOnDevice())
        if (on && name.find(kRestriction) != std::string::npos) {
            ISkids = true;
            return;
        }
}

}  // namespace game
