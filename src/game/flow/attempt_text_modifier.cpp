/*
 * Start keeps what the finder returns; each update writes one more than the count given, or
 * nothing while no text is held.
 */
#include "game/flow/attempt_text_modifier.h"

#include <fmt/format.h>

#include "game/common/saturating_counter.h"

namespace game {

void AttemptTextModifier::Start() {
    if (_findAttemptText) _attemptText = _findAttemptText();
}

void AttemptTextModifier::UpdateAttemptText(int tempAttempts) {
    if (engine::TextMesh* text = _attemptText.get())
        text->setText(fmt::format("Attempt {0}", SaturatingCounter::Add(tempAttempts, 1)));
}

}  // namespace game
