/*
 * Fakes a spin by squeezing the rim object's x scale, and colours both renderers from the current
 * style. A new style also changes the turning speed from the next update, without a jump in the
 * turn.
 */
#include "game/progress/coin_look.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"

namespace game {

namespace {

// Seen edge-on the coin keeps a sliver of its width, so it never vanishes mid-turn.
constexpr float kThinnest = 0.12f;
constexpr float kTwoPi = 6.2831853f;

}  // namespace

CoinLook::CoinLook(engine::SpriteRenderer* rim, engine::SpriteRenderer* face, CoinLookStyle style)
    : _rim(rim), _face(face), _style(style) {}

void CoinLook::Awake() {
    Apply();
}

void CoinLook::SetStyle(const CoinLookStyle& style) {
    _style = style;
    Apply();
}

void CoinLook::Apply() {
    if (_rim) _rim->setColor(_style.rim);
    if (_face) _face->setColor(_style.face);
}

void CoinLook::Update() {
    if (!_rim) return;
    _turn = std::fmod(_turn + engine::Time::deltaTime() * _style.turnsPerSecond, 1.0f);
    // The absolute value gives full width twice per turn: 1 at turn 0 and 0.5, and the 0.12
    // minimum at 0.25 and 0.75.
    const float width = std::max(std::abs(std::cos(_turn * kTwoPi)), kThinnest);
    engine::Transform& spun = _rim->transform();
    const engine::Vec3 scale = spun.localScale();
    spun.setLocalScale({width, scale.y, scale.z});
}

}  // namespace game
