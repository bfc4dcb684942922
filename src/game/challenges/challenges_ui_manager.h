#pragma once
// The challenge list of the menu: before its first frame, one row per challenge made from the row
// template, grouped by type (level, coin, jump, attempts, completed, crash) and in index order
// within a type, with the progress stored at that moment. Rows stack down from the top of the
// list content, which grows to hold them.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "game/save/challenges_data.h"

namespace engine {
class RectTransform;
}

namespace game {

class ChallengesUIManager : public engine::Behaviour {
public:
    // `challengesData` is the run's; `parent` (the list content) and `challengeObject` (a row
    // carrying a ChallengeObjectModifier, kept switched off) are menu scene objects.
    ChallengesUIManager(const ChallengesData& challengesData, engine::RectTransform* parent,
                        engine::GameObject* challengeObject);

    // The definitions sorted by type, in index order within a type.
    std::vector<const Challenge*> SortChallengesBasedOnType() const;
    // One row per challenge, in this order, the backdrop on every other row from the first.
    void CreateChallengesOnUI(const std::vector<const Challenge*>& sortedChallengesList);

    // Builds the list.
    void Start() override;

private:
    const ChallengesData* _challengesData;
    engine::Ref<engine::RectTransform> _parent;
    engine::Ref<engine::GameObject> _challengeObject;
    bool _isBackgroundActive = true;
};

}  // namespace game
