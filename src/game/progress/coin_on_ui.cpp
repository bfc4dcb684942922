/*
 * Drives a short pop of a UI icon from its object's on and off switches. OnEnable starts the
 * tween, the effects and one sound together; OnDisable ends the effects and switches the object
 * itself off. The scene objects are held through references that are checked at each use, so a
 * missing one skips only its own part.
 */
#include "game/progress/coin_on_ui.h"

#include "engine/tween/tweens.h"
#include "game/state/sound_bank.h"
#include "game/state/sound_manager.h"

namespace game {

CoinOnUI::CoinOnUI(std::vector<engine::ParticleSystem*> coinEffects,
                   engine::RectTransform* coinRect)
    : _coinRect(coinRect) {
    for (engine::ParticleSystem* effect : coinEffects) _coinEffects.emplace_back(effect);
}

void CoinOnUI::OnEnable() {
    _smallSize = {150, 150};
    _bigSize = {225, 225};
    if (engine::RectTransform* rect = _coinRect.get()) {
        auto& tweens = engine::Tweens::Get();
        // The grow step of 0.0001 s is in effect a jump to 225; what the player sees is the shrink
        // to 150 over 0.2 s.
        tweens.Sequence()
            .Append(tweens.To(*rect, &engine::RectTransform::sizeDelta,
                              &engine::RectTransform::setSizeDelta, _bigSize, kGrowSeconds))
            .Append(tweens.To(*rect, &engine::RectTransform::sizeDelta,
                              &engine::RectTransform::setSizeDelta, _smallSize, kSettleSeconds))
            .SetRealTime();
    }
    for (auto& effect : _coinEffects)
        if (engine::ParticleSystem* e = effect.get()) e->Play();
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySFX(static_cast<int>(SoundEffect::CoinCounted));
}

void CoinOnUI::OnDisable() {
    for (auto& effect : _coinEffects)
        if (engine::ParticleSystem* e = effect.get()) e->Stop(true);
    gameObject().SetActive(false);
}

}  // namespace game
