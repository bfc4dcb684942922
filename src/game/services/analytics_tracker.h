#pragma once
// The one door game code sends its events through (to the makers' collection endpoint, see
// OurAnalytics). Lives for the whole run.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/singleton.h"
#include "game/services/analytics_properties.h"

namespace game {

class AnalyticsTracker : public engine::Behaviour, public engine::Singleton<AnalyticsTracker> {
public:
    // Forwards to OurAnalytics::LogAnalytics.
    void TrackEvent(const AnalyticsProperties& Properties, const std::string& EventName);

    // Registers (or removes a later copy's object) and survives loads.
    void Awake() override;
};

}  // namespace game
