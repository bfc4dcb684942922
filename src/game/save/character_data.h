#pragma once
// Tuning of the character forms (meaning given by each form's controller).
#include "engine/core/math.h"
#include "engine/storage/json_field.h"

namespace game {

struct CharacterData {
    float cube_HighJump = 0;          // high-jump velocity factor (times the jump velocity)
    float cube_Shrink = 0;            // scale factor at size portals
    float cube_JumpRotation = 0;      // spin speed after a jump
    float cube_HighJumpRotation = 0;  // spin speed after a high jump
    float cube_GravityScale = 0;      // gravity scale of the cube's body
    float cube_RotationAngle = 0;     // spin magnitude
    float ship_Shrink = 0;
    engine::Vec3 ship_SeatScale{1, 1, 1};
    float ball_Shrink = 0;
    float ball_Rotation = 0;  // spin speed, degrees per second
    float ball_GravityScale = 0;
    float ufo_Shrink = 0;
    float ufo_Rotation = 0;
    engine::Vec3 ufo_SeatScale{1, 1, 1};

    // {"version": 1, <every field>}
    static CharacterData FromJson(const engine::JsonField& json);
};

}  // namespace game
