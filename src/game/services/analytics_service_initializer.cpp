/*
 * Starts the analytics check when the scene object starts, and switches collection on if the check
 * finds all it needs. Otherwise collection is left as it was and the reason is logged; events can
 * still be queued meanwhile.
 */
#include "game/services/analytics_service_initializer.h"

#include <string>

#include "game/services/analytics_service.h"
#include "game/services/hosted_services.h"
#include "game/services/logger.h"

namespace game {

namespace {

const char* StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        // Also catches values outside the enum, so the caller always gets a name.
        default:
            return "UnavailableOther";
    }
}

}  // namespace

void AnalyticsServiceInitializer::Start() {
    InitializeAnalyticsService();
}

void AnalyticsServiceInitializer::InitializeAnalyticsService() {
    AnalyticsService& analytics = HostedServices::Get().analytics();
    // Runs on the check's own thread, where setting the atomic flag is allowed. The reference
    // stays valid because the service's destructor joins that thread.
    analytics.CheckAndFixDependenciesAsync([&analytics](DependencyStatus status) {
        if (status == DependencyStatus::Available) {
            analytics.SetAnalyticsCollectionEnabled(true);
            return;
        }
        Logger::LogAndroid(std::string("Could not resolve all analytics dependencies: ") +
                           StatusName(status));
    });
}

}  // namespace game
