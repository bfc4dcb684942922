#pragma once
// Where a character enters the level and how far the start of the level has come, as every room
// sees it. The spawn manager (in flow/) builds the level and starts it moving, which needs the
// rooms below it, so they read it through this face, which it is the one implementation of.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/singleton.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class SpawnPoint : public engine::Behaviour, public engine::Singleton<SpawnPoint> {
public:
    // The marker's world position.
    virtual engine::Vec3 GetSpawnPosition() const = 0;
    // Moves the marker for height `yPosition` (the intro's start, or the place on the screen).
    virtual void CalculateSpawnPosition(float yPosition) = 0;
    // The intro run of the first attempt is going on.
    virtual bool IsFirstAttempt() const = 0;
    // Where the intro run ends.
    virtual float GoalXPosition() const = 0;
    // Ends the intro and starts the level.
    virtual void StartRound() = 0;
    // The level root (the moving platform).
    virtual engine::GameObject* Platform() const = 0;
    // The root of the instantiated level; nullptr when its file was refused.
    virtual engine::Transform* LevelActivated() const = 0;
};

}  // namespace game
