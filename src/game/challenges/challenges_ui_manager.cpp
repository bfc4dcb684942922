/*
 * Builds the challenge list once, at start: it sorts pointers to the definitions by type, clones
 * the row template for each, stacks the clones downward and sizes the parent to fit. The pointers
 * lead into ChallengesData, so definitions must not be added or removed between sorting and
 * building. Rows show the percentages of that moment and are not updated here afterwards.
 */
#include "game/challenges/challenges_ui_manager.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "game/challenges/challenge_object_modifier.h"

namespace game {

ChallengesUIManager::ChallengesUIManager(const ChallengesData& challengesData,
                                         engine::RectTransform* parent,
                                         engine::GameObject* challengeObject)
    : _challengesData(&challengesData), _parent(parent), _challengeObject(challengeObject) {}

void ChallengesUIManager::Start() {
    CreateChallengesOnUI(SortChallengesBasedOnType());
}

std::vector<const Challenge*> ChallengesUIManager::SortChallengesBasedOnType() const {
    std::vector<const Challenge*> sorted;
    for (const Challenge& c : _challengesData->challenges) sorted.push_back(&c);
    // A stable sort keeps challenges of the same type in definition order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Challenge* a, const Challenge* b) {
        return a->challengeType < b->challengeType;
    });
    return sorted;
}

void ChallengesUIManager::CreateChallengesOnUI(
    const std::vector<const Challenge*>& sortedChallengesList) {
    engine::RectTransform* parent = _parent.get();
    engine::GameObject* original = _challengeObject.get();
    auto* templateRect = original ? original->GetComponent<engine::RectTransform>() : nullptr;
    if (!parent || !templateRect) return;
    const float rowHeight = templateRect->sizeDelta().y;
    _isBackgroundActive = true;
    float y = 0;
    for (const Challenge* challenge : sortedChallengesList) {
        engine::GameObject& row = engine::Instantiate(*original, &parent->gameObject());
        auto* rect = row.GetComponent<engine::RectTransform>();
        // The row hangs from the parent's top edge and spans its full width, so a size delta of 0
        // in x means as wide as the parent.
        rect->setAnchors({0, 1}, {1, 1});
        rect->setPivot({0.5f, 1});
        rect->setAnchoredPosition({0, y});
        rect->setSizeDelta({0, rowHeight});
        y -= rowHeight;
        row.SetActive(true);
        const std::string& description = challenge->percentage == 100
                                             ? challenge->unlockedDescription
                                             : challenge->lockedDescription;
        row.GetComponent<ChallengeObjectModifier>()->UpdateUIElements(
            challenge->challengeName, description, challenge->percentage, _isBackgroundActive);
        _isBackgroundActive = !_isBackgroundActive;
    }
    // y falls by one row height per row: three rows of 80 sit at 0, -80 and -160 and leave y at
    // -240, which gives a content height of 240.
    parent->setSizeDelta({parent->sizeDelta().x, -y});
}

}  // namespace game
