#pragma once
// Writes the number of the coming attempt on the world text inside the level.
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/render/text_mesh.h"

namespace game {

class AttemptTextModifier : public engine::Behaviour {
public:
    // Finds the level's attempt text; asked once before the first frame, when the level's
    // content exists. May return nullptr (a level without one: nothing is written).
    using AttemptTextFinder = std::function<engine::TextMesh*()>;

    explicit AttemptTextModifier(AttemptTextFinder findAttemptText)
        : _findAttemptText(std::move(findAttemptText)) {}

    // The text becomes "Attempt N" with N = tempAttempts + 1.
    void UpdateAttemptText(int tempAttempts);

    // Takes the level's attempt text.
    void Start() override;

private:
    AttemptTextFinder _findAttemptText;
    engine::Ref<engine::TextMesh> _attemptText;
};

}  // namespace game
