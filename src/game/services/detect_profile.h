#pragma once
// Decides once, when created, whether the device runs a restricted user profile (as on a child's
// profile): store redirects and the rate-us button depend on it. The restrictions are read from
// the system where it has them (Android); elsewhere the deployment may simulate them
// (device.simulatedUserRestrictions), else there are none. Lives for the whole run.
#include <map>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/singleton.h"

namespace game {

class DetectProfile : public engine::Behaviour, public engine::Singleton<DetectProfile> {
public:
    static constexpr const char* kRestriction = "no_system_error_dialogs";

    static DetectProfile* instance() { return Instance(); }

    bool IsRestrictedProfile() const { return ISkids; }
    // The device's user restrictions, name -> value.
    std::map<std::string, bool> GetRestrictionsOnDevice() const;
    // Restricted as soon as one restriction is on and its name contains kRestriction.
    void CheckForProfile();

    // Registers (or removes a later copy's object), survives loads and decides ISkids.
    void Awake() override;

    bool ISkids = false;
};

}  // namespace game
