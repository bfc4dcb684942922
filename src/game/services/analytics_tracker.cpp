/*
 * Passes game events on to OurAnalytics, swapping the argument order, and silently drops an event
 * when no OurAnalytics instance exists at that moment.
 */
#include "game/services/analytics_tracker.h"

#include "game/services/our_analytics.h"

namespace game {

void AnalyticsTracker::Awake() {
    if (!RegisterOrDestroyCopy(*this)) return;
    gameObject().DontDestroyOnLoad();
}

void AnalyticsTracker::TrackEvent(const AnalyticsProperties& Properties,
                                  const std::string& EventName) {
    if (OurAnalytics* ours = OurAnalytics::Instance()) ours->LogAnalytics(EventName, Properties);
}

}  // namespace game
