/*
 * Writes one challenge's values into the labels and icons of a row, and points a cloned row at its
 * own objects. An update only moves the row away from its authored look: it can hide the
 * percentage and the lock and show the check mark, but it never reverses these, so it expects a
 * freshly cloned row.
 */
#include "game/challenges/challenge_object_modifier.h"

#include <fmt/format.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

ChallengeObjectModifier::ChallengeObjectModifier(const SceneRefs& refs)
    : _whatToUnlockImage(refs.whatToUnlockImage),
      _lockImage(refs.lockImage),
      _checkImage(refs.checkImage),
      _challengeNameText(refs.challengeNameText),
      _challengeDescriptionText(refs.challengeDescriptionText),
      _percentageText(refs.percentageText),
      _background(refs.background) {}

void ChallengeObjectModifier::UpdateUIElements(std::string_view name, std::string_view description,
                                               std::int32_t percentage, bool backgroundActive) {
    if (engine::Text* t = _challengeNameText.get()) t->setText(std::string(name));
    if (engine::Text* t = _challengeDescriptionText.get()) t->setText(std::string(description));
    engine::Text* percent = _percentageText.get();
    if (percentage != 0) {
        if (percent) percent->setText(fmt::format("{0}%", percentage));
        // The match is exact; ChallengesTracker stores a completed challenge as exactly 100, so
        // finished rows take this branch.
        if (percentage == 100) {
            if (percent) percent->gameObject().SetActive(false);
            if (engine::Image* lock = _lockImage.get()) lock->gameObject().SetActive(false);
            if (engine::Image* check = _checkImage.get()) check->gameObject().SetActive(true);
        }
    } else if (percent) {
        percent->gameObject().SetActive(false);
    }
    if (engine::GameObject* backdrop = _background.get()) backdrop->SetActive(backgroundActive);
}

// The copied references still lead to the template's objects, and map turns each into its
// counterpart in the clone. Without this, filling a new row would write to the template. A
// reference added to the class needs its own line here.
void ChallengeObjectModifier::OnCloned(const engine::CloneMap& map) {
    _whatToUnlockImage = map(_whatToUnlockImage.get());
    _lockImage = map(_lockImage.get());
    _checkImage = map(_checkImage.get());
    _challengeNameText = map(_challengeNameText.get());
    _challengeDescriptionText = map(_challengeDescriptionText.get());
    _percentageText = map(_percentageText.get());
    _background = map(_background.get());
}

}  // namespace game
