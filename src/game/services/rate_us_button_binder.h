#pragma once
// The menu's rate-us button as the remote configuration sets it: on the menu's first frame when
// a configuration has been fetched, and whenever RemoteConfigManager publishes the behaviour
// code. Code 1 always opens the flavour's rating dialog, 2 the other store's page, anything else
// the store page once reviewed and the prompt before. The button is shown or hidden only when
// the configuration enables it and the profile is not restricted; outside the "amazon" flavour
// a fetched code of -1 hides it. Lives in the menu scene.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/subscription.h"

namespace engine {
class Button;
}

namespace game {

class RateUsButtonBinder : public engine::Behaviour {
public:
    explicit RateUsButtonBinder(engine::Button* rateUsButton);

    // Shows, hides and binds the button for behaviour `code`.
    void Apply(int code);

    // Subscribes to the published behaviour.
    void Awake() override;
    // The menu's first frame.
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Button> _rateUsButton;
    engine::Subscription _behaviour;
};

}  // namespace game
