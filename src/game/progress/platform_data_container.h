#pragma once
// Finds the two well-known objects of the running level: the attempt counter text (a direct
// child of the level root) and the end checkpoint (a direct child of the instantiated level).
#include <string_view>

#include "engine/core/behaviour.h"
#include "game/common/tags.h"

namespace engine {
class TextMesh;
class Transform;
}  // namespace engine

namespace game {

class PlatformDataContainer : public engine::Behaviour {
public:
    // nullptr when the level has none.
    engine::TextMesh* AttemptText() const { return _attemptText; }
    engine::Transform* EndCheckpoint() const { return _endCheckpoint; }

    // Runs before the other behaviours' first-frame steps, which read the two objects.
    int executionOrder() const override { return -100; }
    void Start() override;

private:
    static constexpr std::string_view _attemptTag = tags::kAttemptText;
    static constexpr std::string_view _checkpointTag = tags::kEndCheckpoint;
    engine::TextMesh* _attemptText = nullptr;
    engine::Transform* _endCheckpoint = nullptr;
};

}  // namespace game
