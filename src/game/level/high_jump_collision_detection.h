#pragma once
// On the cube: touching a high-jump pad launches it on its next frame, grounded or not, and plays
// the pad's burst. Only the cube form uses pads.
#include "engine/core/behaviour.h"
#include "game/common/tags.h"

namespace game {

class HighJumpCollisionDetection : public engine::Behaviour {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    static constexpr std::string_view _highJump = tags::kHighJump;
};

}  // namespace game
