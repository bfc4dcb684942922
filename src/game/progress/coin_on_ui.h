#pragma once
// A coin icon of the game-won menu. Switching its object on pops it (a quick grow, then a settle
// to its small size, on real time), plays its effects and the coin sound; switching it off stops
// and clears the effects and keeps the object off, so closing the menu leaves no icon on for the
// next win.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/particle_system.h"
#include "engine/ui/rect_transform.h"

namespace game {

class CoinOnUI : public engine::Behaviour {
public:
    static constexpr float kGrowSeconds = 0.0001f;
    static constexpr float kSettleSeconds = 0.2f;

    // The effects around the icon and the icon's rectangle (scene objects, not owned).
    CoinOnUI(std::vector<engine::ParticleSystem*> coinEffects, engine::RectTransform* coinRect);

    // Pops the icon, plays its effects and sound effect 4.
    void OnEnable() override;
    // Stops and clears the effects; the object stays off.
    void OnDisable() override;

private:
    std::vector<engine::Ref<engine::ParticleSystem>> _coinEffects;
    engine::Ref<engine::RectTransform> _coinRect;
    engine::Vec2 _smallSize{150, 150};
    engine::Vec2 _bigSize{225, 225};
};

}  // namespace game
