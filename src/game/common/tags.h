#pragma once
// The tags the game compares, each written once. Level objects carry them (set by their prefabs)
// and the characters, portals and counters test for them.
#include <string_view>

namespace game::tags {

// Contacts of the characters.
inline constexpr std::string_view kObstacle = "Obstacle";
inline constexpr std::string_view kPlatform = "Platform";
inline constexpr std::string_view kTerrain = "Terrain";
inline constexpr std::string_view kExtraTerrain = "ExtraTerrain";
inline constexpr std::string_view kCoin = "Coin";
inline constexpr std::string_view kEndCheckpoint = "EndCheckpoint";

// Jump rings and pads.
inline constexpr std::string_view kJumpRing = "JumpRing";
inline constexpr std::string_view kHighJump = "HighJump";

// Portals.
inline constexpr std::string_view kDeactivatePortal = "DeactivatePortal";
inline constexpr std::string_view kGravityActivation = "GravityActivation";
inline constexpr std::string_view kMirrorActivation = "MirrorActivation";
inline constexpr std::string_view kMirrorDeactivation = "MirrorDeactivation";
inline constexpr std::string_view kSizeActivation = "SizeActivation";
inline constexpr std::string_view kSizeDeactivation = "SizeDeactivation";
inline constexpr std::string_view kSpeedActivated = "SpeedActivated";
inline constexpr std::string_view kCharacterDeactivation = "CharacterDeactivation";
inline constexpr std::string_view kShipActivation = "ShipActivation";
inline constexpr std::string_view kBallActivation = "BallActivation";
inline constexpr std::string_view kUFOActivation = "UFOActivation";

// The moving level.
inline constexpr std::string_view kAttemptText = "AttemptText";
inline constexpr std::string_view kTurnOff = "TurnOff";
inline constexpr std::string_view kCoinObject = "CoinObject";

// The camera the engine draws the world with.
inline constexpr std::string_view kMainCamera = "MainCamera";

}  // namespace game::tags
