/*
 * Looks the text up once in Start; later updates write through that reference and do nothing when
 * it is empty.
 */
#include "game/flow/attempt_text_modifier.h"

#include <fmt/format.h>

namespace game {

void AttemptTextModifier::Start() {
    if (_findAttemptText) _attemptText = _findAttemptText();
}

void AttemptTextModifier::UpdateAttemptText(int tempAttempts) {
    if (engine::TextMesh* text = _attemptText.get())
        text->setText(fmt::format("Attempt {0}", tempAttempts + 1));
}

}  // namespace game
