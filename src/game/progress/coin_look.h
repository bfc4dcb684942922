#pragma once
// The coin's look: a rim and a face drawn on a child of the coin, slowly spinning about the
// vertical axis (its width follows the cosine of the turn). Switching the style is how a coin
// collected in an earlier win is told apart from one still to be collected.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "game/progress/coin_look_style.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class CoinLook : public engine::Behaviour {
public:
    // `rim` and `face` draw the coin; the rim's object is the one spun, so the face sits on it or
    // below it. Both are owned by the coin's objects and live as long as the coin.
    CoinLook(engine::SpriteRenderer* rim, engine::SpriteRenderer* face, CoinLookStyle style);

    const CoinLookStyle& Style() const { return _style; }
    // Redraws the coin in `style` at once.
    void SetStyle(const CoinLookStyle& style);

    // Colours the renderers.
    void Awake() override;
    // Turns the coin a little (game time: it stands still while paused).
    void Update() override;

private:
    void Apply();

    engine::SpriteRenderer* _rim;
    engine::SpriteRenderer* _face;
    CoinLookStyle _style;
    float _turn = 0;  // turns done, in [0, 1)
};

}  // namespace game
