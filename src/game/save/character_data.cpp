/*
 * Reads the tuning record of the character forms once its version is accepted. Fields are looked
 * up by the member's own name, so their order in the file does not matter, and no ranges are
 * checked here.
 */
#include "game/save/character_data.h"

namespace game {

// A new member needs its own line here, or it keeps its default whatever the file says.
CharacterData CharacterData::FromJson(const engine::JsonField& json) {
    json.RequireVersion(1);
    CharacterData d;
    d.cube_HighJump = json["cube_HighJump"].Float();
    d.cube_Shrink = json["cube_Shrink"].Float();
    d.cube_JumpRotation = json["cube_JumpRotation"].Float();
    d.cube_HighJumpRotation = json["cube_HighJumpRotation"].Float();
    d.cube_GravityScale = json["cube_GravityScale"].Float();
    d.cube_RotationAngle = json["cube_RotationAngle"].Float();
    d.ship_Shrink = json["ship_Shrink"].Float();
    d.ship_SeatScale = json["ship_SeatScale"].Vector3();
    d.ball_Shrink = json["ball_Shrink"].Float();
    d.ball_Rotation = json["ball_Rotation"].Float();
    d.ball_GravityScale = json["ball_GravityScale"].Float();
    d.ufo_Shrink = json["ufo_Shrink"].Float();
    d.ufo_Rotation = json["ufo_Rotation"].Float();
    d.ufo_SeatScale = json["ufo_SeatScale"].Vector3();
    return d;
}

}  // namespace game
