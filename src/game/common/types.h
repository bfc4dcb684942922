/*
 * Defines the game's modes and states as scoped enums with explicit numbers, so reordering a list
 * does not change its values.
 */
#pragma once
// The game's shared enumerations.
#include <string_view>

namespace game {

enum class Character { Cube = 0, Ship = 1, Ball = 2, UFO = 3 };
enum class LevelState { Forward = 0, Mirrored = 1, Gravity = 2, Size = 3, Speed = 4 };
enum class PlatformSpeed { Slow = 0, Normal = 1, Fast = 2, VeryFast = 3, ExtremelyFast = 4 };
enum class GameState { Running = 0, Paused = 1, Ended = 2 };
enum class ChallengeType { Level = 0, Coin = 1, Jump = 2, Attempts = 3, Completed = 4, Crash = 5 };

// The returned views point at string literals, so they stay valid for the whole run.
std::string_view ToString(Character c);
std::string_view ToString(LevelState s);

}  // namespace game
