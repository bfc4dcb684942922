#pragma once
// One row of the challenge list: the challenge's name, its description and its progress, a lock
// that becomes a check mark at 100 %, and a backdrop shown on every other row.
#include <cstdint>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ChallengeObjectModifier : public engine::Behaviour {
public:
    // The row's own objects (a copy of the row template is remapped onto its own).
    struct SceneRefs {
        engine::Image* whatToUnlockImage = nullptr;  // left as authored
        engine::Image* lockImage = nullptr;
        engine::Image* checkImage = nullptr;
        engine::Text* challengeNameText = nullptr;
        engine::Text* challengeDescriptionText = nullptr;
        engine::Text* percentageText = nullptr;
        engine::GameObject* background = nullptr;
    };
    explicit ChallengeObjectModifier(const SceneRefs& refs);
    ChallengeObjectModifier(const ChallengeObjectModifier&) = default;

    // Fills the row: "{0}%" for a progress above 0, the check mark instead of the lock and the
    // percentage at 100, no percentage at 0; the backdrop exactly when `backgroundActive`.
    void UpdateUIElements(std::string_view name, std::string_view description,
                          std::int32_t percentage, bool backgroundActive);

    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Ref<engine::Image> _whatToUnlockImage;
    engine::Ref<engine::Image> _lockImage;
    engine::Ref<engine::Image> _checkImage;
    engine::Ref<engine::Text> _challengeNameText;
    engine::Ref<engine::Text> _challengeDescriptionText;
    engine::Ref<engine::Text> _percentageText;
    engine::Ref<engine::GameObject> _background;
};

}  // namespace game
