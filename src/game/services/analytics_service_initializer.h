#pragma once
// Switches analytics collection on once the analytics service has checked what it needs.
#include "engine/core/behaviour.h"

namespace game {

class AnalyticsServiceInitializer : public engine::Behaviour {
public:
    // Starts InitializeAnalyticsService.
    void Start() override;
    // Asks the service to check its dependencies; its answer (on the service's own thread)
    // switches collection on, or logs which status stood in the way.
    void InitializeAnalyticsService();
};

}  // namespace game
