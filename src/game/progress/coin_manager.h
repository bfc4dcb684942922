#pragma once
// One coin of a level. Touched during an attempt it hops up and down, leaves its effects behind
// on the level and switches itself off; whether it stays collected is decided by the end of the
// attempt (kept only by a win). A coin kept from an earlier win shows the collected look.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/tween/tween_sequence.h"
#include "game/progress/coin_look_style.h"
#include "game/save/save_key.h"

namespace engine {
class CircleCollider2D;
class ParticleSystem;
}  // namespace engine

namespace game {

class CoinLook;

class CoinManager : public engine::Behaviour {
public:
    // Set where the coin is built; all are owned by the coin's objects. Effect 0 glows while the
    // coin waits (on its own child object); the others play when the coin is collected.
    struct SceneRefs {
        std::vector<engine::ParticleSystem*> coinEffects;
        engine::CircleCollider2D* circleCollider2D = nullptr;
        int index = 0;  // 0..2, the coin's child position in its list
        CoinLook* animator = nullptr;
    };
    explicit CoinManager(SceneRefs refs);

    // 1 if the coin was collected in an earlier win, else 0.
    std::int32_t Collected() const { return _collected; }
    int Index() const { return _index; }

    // The hop and the effects of a collection.
    void AnimateCoinOnCollect();
    // Marks the coin as touched in this attempt and switches its trigger off.
    void DisableCollider();
    // The end of a won attempt: a coin once collected stays collected; the state is saved.
    void SetCoinToCollected(std::int32_t status);
    // Reads the saved state; a coin collected earlier takes `controller` and loses its effects.
    void TryToChangeCoinBehavior(const CoinLookStyle& controller);
    // Puts the coin back for the next attempt.
    void ResetCoinBehavior();

    // Remembers its own and effect 0's local positions.
    void Awake() override;

private:
    // "<level name>co<index>", or nothing when no level is named.
    std::optional<SaveKey> CoinKey() const;

    std::vector<engine::ParticleSystem*> _coinEffects;
    engine::CircleCollider2D* _circleCollider2D;
    int _index;
    CoinLook* _animator;
    engine::Vec3 _initialPosition{0, 0, 0};
    engine::Vec3 _coinInitialPosition{0, 0, 0};
    std::int32_t _collected = 0;
    // The running hop, killed when the coin is put back before it ended.
    engine::TweenSequence _hop;
};

}  // namespace game
