/*
 * Turns a Character or a LevelState into the name of its enumerator. Neither switch has a default
 * label, so a compiler can warn when a new enumerator has no case.
 */
#include "game/common/types.h"

namespace game {

std::string_view ToString(Character c) {
    switch (c) {
        case Character::Cube:
            return "Cube";
        case Character::Ship:
            return "Ship";
        case Character::Ball:
            return "Ball";
        case Character::UFO:
            return "UFO";
    }
    // Reached only by a number outside the enum, such as 7 cast to Character.
    return "?";
}

std::string_view ToString(LevelState s) {
    switch (s) {
        case LevelState::Forward:
            return "Forward";
        case LevelState::Mirrored:
            return "Mirrored";
        case LevelState::Gravity:
            return "Gravity";
        case LevelState::Size:
            return "Size";
        case LevelState::Speed:
            return "Speed";
    }
    return "?";
}

}  // namespace game
