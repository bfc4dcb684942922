/*
 * Carries a coin through an attempt: the touch animates it and marks it in the level's list, a win
 * saves it, and a restart puts it back. Two facts are kept apart: the list holds what was touched
 * in this attempt, while _collected holds what is saved under the level's name and the coin's
 * index. Resetting restores the positions stored in Awake, so Awake has to come first.
 */
#include "game/progress/coin_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "game/progress/coin_look.h"
#include "game/progress/level_stats_recorder.h"
#include "game/progress/list_of_coins_in_level.h"
#include "game/save/save_system.h"
#include "game/save/saved_keys.h"
#include "game/state/spawn_point.h"

namespace game {

namespace {

constexpr float kHopHeight = 2;
constexpr float kHopSeconds = 0.5f;

}  // namespace

CoinManager::CoinManager(SceneRefs refs)
    : _coinEffects(std::move(refs.coinEffects)),
      _circleCollider2D(refs.circleCollider2D),
      _index(refs.index),
      _animator(refs.animator) {}

void CoinManager::Awake() {
    _initialPosition = transform().localPosition();
    if (!_coinEffects.empty() && _coinEffects[0])
        _coinInitialPosition = _coinEffects[0]->transform().localPosition();
}

void CoinManager::AnimateCoinOnCollect() {
    // The effects stay where the coin was and travel on with the level.
    const SpawnPoint* spawn = SpawnPoint::Instance();
    engine::GameObject* platform = spawn ? spawn->Platform() : nullptr;
    for (std::size_t i = 0; i < _coinEffects.size(); ++i) {
        engine::ParticleSystem* effect = _coinEffects[i];
        if (!effect) continue;
        // Moved off the coin before the hop ends, as switching the coin off would also switch off
        // effects still parented to it.
        if (platform) effect->gameObject().SetParent(platform, true);
        if (i == 0)
            effect->gameObject().SetActive(false);
        else
            effect->Play();
    }
    auto& tweens = engine::Tweens::Get();
    engine::Transform& t = transform();
    const float y = t.position().y;
    // Both targets are measured from the starting height: from 0 the coin rises to 2, then falls
    // to -2. The fall covers 4 units in the same half second, so it is twice as fast as the rise.
    _hop = tweens.Sequence()
               .Append(tweens.MoveY(t, y + kHopHeight, kHopSeconds).SetEase(engine::Ease::Linear))
               .Append(tweens.MoveY(t, y - kHopHeight, kHopSeconds).SetEase(engine::Ease::Linear))
               .OnComplete([coin = engine::Ref<engine::GameObject>(&gameObject())] {
                   // The coin may be destroyed before the hop ends, so the reference is tested
                   // first.
                   if (coin) coin->SetActive(false);
               });
}

void CoinManager::DisableCollider() {
    // Only the list learns of the touch; _collected stays as it was, so a failed attempt leaves
    // the saved state alone.
    if (ListOfCoinsInLevel* list = ListOfCoinsInLevel::Instance()) list->SetCoinStatus(_index, 1);
    if (_circleCollider2D) _circleCollider2D->setEnabled(false);
}

// Without a recorder or a level name there is no key: loading then counts the coin as not
// collected, and saving logs an error.
std::optional<SaveKey> CoinManager::CoinKey() const {
    const LevelStatsRecorder* recorder = LevelStatsRecorder::Instance();
    if (!recorder || recorder->LevelName().empty()) return std::nullopt;
    return keys::kLevelCoin.For(recorder->LevelName(), _index);
}

void CoinManager::SetCoinToCollected(std::int32_t status) {
    // A 1 is never overwritten: winning again without touching the coin passes 0 but saves 1,
    // while a coin at 0 takes whatever status comes.
    if (_collected == 0) _collected = status;
    const std::optional<SaveKey> key = CoinKey();
    if (!key) {
        engine::Log::Error("coin {} not saved: no level is named", _index);
        return;
    }
    SaveSystem::SaveValue(_collected, *key);
}

void CoinManager::TryToChangeCoinBehavior(const CoinLookStyle& controller) {
    const std::optional<SaveKey> key = CoinKey();
    _collected = key ? SaveSystem::LoadValueOr(*key, 0) : 0;
    if (_collected != 1) return;
    if (_animator) _animator->SetStyle(controller);
    for (engine::ParticleSystem* effect : _coinEffects)
        if (effect) effect->gameObject().SetActive(false);
}

void CoinManager::ResetCoinBehavior() {
    // A restart can come while the hop still runs (a pause, or a crash in the same step as the
    // touch); left running it would move the coin and switch it off again.
    _hop.Kill();
    // Skipped for a collected coin, so its glow is not started again.
    if (_collected == 0) {
        for (std::size_t i = 0; i < _coinEffects.size(); ++i) {
            engine::ParticleSystem* effect = _coinEffects[i];
            if (!effect) continue;
            engine::GameObject& object = effect->gameObject();
            // The parent is set before the local position, which is relative to it; the other way
            // round, the effect would stay where it was left on the level.
            object.SetParent(&gameObject(), true);
            if (i == 0) {
                object.transform().setLocalPosition(_coinInitialPosition);
                object.SetActive(true);
                effect->Play();
            } else {
                object.transform().setLocalPosition({0, 0, 0});
            }
        }
    }
    if (_circleCollider2D) _circleCollider2D->setEnabled(true);
    // Undoes the hop, which ends 2 units below the start. Being local, the position holds however
    // far the level has moved.
    transform().setLocalPosition(_initialPosition);
}

}  // namespace game
