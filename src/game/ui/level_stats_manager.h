#pragma once
// The level statistics dialog: attempts, jumps and best progress of the level on the page shown,
// read from the saves when it opens.
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "game/save/levels.h"
#include "game/save/save_key.h"
#include "game/state/level_choice.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class LevelStatsManager : public engine::Behaviour {
public:
    // The dialog's pieces (menu scene, not owned).
    struct SceneRefs {
        engine::GameObject* levelStatsCanvas = nullptr;
        engine::RectTransform* levelStatsBackgroundRect = nullptr;  // pops in and out
        engine::Text* levelNameText = nullptr;
        engine::Text* totalAttemptsValue = nullptr;
        engine::Text* totalJumpsValue = nullptr;
        engine::Text* progressValue = nullptr;
        engine::Text* practiceValue = nullptr;  // the practice best
        engine::Button* okButton = nullptr;
        std::vector<LevelChoice> ownLevels;  // the player's levels, on the pages after the shipped
    };

    LevelStatsManager(Levels levels, SceneRefs refs);

    // Fills the dialog for the level of page `levelIndex` (0-based: the shipped levels, then the
    // player's own) and pops it in.
    void UpdateUIElements(int levelIndex);
    // (attempts, jumps, progress) of `levelName` under its three keys, 0 where absent.
    std::tuple<int, int, float> GetLevelStatsData(const std::string& levelName,
                                                  const LevelKey& att_key, const LevelKey& jump_key,
                                                  const LevelKey& perc_key) const;
    // Pops the dialog out.
    void OnOkButtonClicked();

    bool isOpen() const;

    void Awake() override;
    void OnDestroy() override;

private:
    Levels _levels;
    std::vector<LevelChoice> _ownLevels;
    engine::Ref<engine::GameObject> _levelStatsCanvas;
    engine::Ref<engine::RectTransform> _levelStatsBackgroundRect;
    engine::Ref<engine::Text> _levelNameText;
    engine::Ref<engine::Text> _totalAttemptsValue;
    engine::Ref<engine::Text> _totalJumpsValue;
    engine::Ref<engine::Text> _progressValue;
    engine::Ref<engine::Text> _practiceValue;
    engine::Ref<engine::Button> _okButton;
    bool _open = false;
};

}  // namespace game
