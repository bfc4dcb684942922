#pragma once
// On each character object: recognises a portal by the tag of its trigger and carries out the
// change: the level state (forward, gravity, mirrored, size), the level speed, or the form.
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "game/common/tags.h"
#include "game/common/types.h"

namespace engine {
class GameObject;
}

namespace game {

class PortalDetector : public engine::Behaviour {
public:
    // The portal tags, tested in this order.
    static constexpr std::string_view _portalDeactivated = tags::kDeactivatePortal;
    static constexpr std::string_view _gravityActivated = tags::kGravityActivation;
    static constexpr std::string_view _mirrorActivated = tags::kMirrorActivation;
    static constexpr std::string_view _mirrorDeactivated = tags::kMirrorDeactivation;
    static constexpr std::string_view _sizeActivated = tags::kSizeActivation;
    static constexpr std::string_view _sizeDeactivated = tags::kSizeDeactivation;
    static constexpr std::string_view _speedActivated = tags::kSpeedActivated;
    static constexpr std::string_view _characterDeactivated = tags::kCharacterDeactivation;
    static constexpr std::string_view _shipActivated = tags::kShipActivation;
    static constexpr std::string_view _ballActivated = tags::kBallActivation;
    static constexpr std::string_view _ufoActivated = tags::kUFOActivation;

    // Whenever the level turns round, at a mirror portal or at any portal that ends the mirrored
    // state, with the portal's world position once the level has turned.
    static inline engine::Event<engine::Vec3> OnMirrorPortalActivatedDeactivated;
    // At speed portals.
    static inline engine::Event<PlatformSpeed> OnSpeedChanged;
    // Every portal passed, before it acts: its tag and its object (for tools that report runs).
    static inline engine::Event<std::string_view, const engine::GameObject&> OnPortalPassed;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    // The portal switches its trigger off and plays its effect (if it is an ordinary portal).
    static void Fire(engine::GameObject& portal);
    // Forward, or any other state, through the portal controller.
    static void SetLevelState(LevelState state);
    // The spawn point at height 0 on the side of the view the level now comes from, and this
    // character there.
    void Recentre();
    // The size portals: the active form's controller on this object shrinks or grows.
    void Resize(bool shrink);
    // The form portals.
    void ChangeForm(Character next, engine::GameObject& portal);
};

}  // namespace game
