#pragma once
// Game events to the makers' own collection endpoint: each event one document (AnalyticsRequest),
// encrypted with the analytics key and posted as text with the "mainorigin" header (and the
// player's sign-in, when the endpoint is the services' own). Fire and forget: the answer is read and dropped, a failure is ignored. Lives for the whole run.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/singleton.h"
#include "game/services/analytics_properties.h"

namespace game {

class OurAnalytics : public engine::Behaviour, public engine::Singleton<OurAnalytics> {
public:
    static constexpr double kTimeout = 10;

    // `link`: the endpoint URL.
    explicit OurAnalytics(std::string link) : link(std::move(link)) {}

    // Builds the event's document, encrypts it and starts SendData.
    void LogAnalytics(const std::string& EventName, const AnalyticsProperties& Properties);
    // Posts one encrypted document and waits for the answer.
    engine::Sequence SendData(std::string finaldata);

    // Registers (or removes a later copy's object) and survives loads.
    void Awake() override;

    std::string link;
};

}  // namespace game
