/*
 * Runs a repeating sequence that rewrites the label with one to three dots while the behaviour is
 * enabled.
 */
#include "game/ui/animate_loading_dots.h"

#include "engine/ui/text.h"

namespace game {

AnimateLoadingDots::AnimateLoadingDots(engine::Text* loadingText) : _loadingText(loadingText) {}

void AnimateLoadingDots::OnEnable() {
    _index = 0;
    _steps = StartSequence(WaitAndAddDot());
}

void AnimateLoadingDots::OnDisable() {
    StopSequence(_steps);
}

engine::Sequence AnimateLoadingDots::WaitAndAddDot() {
    for (;;) {
        const char* dots = _index == 0 ? "." : _index == 1 ? ".." : _index == 2 ? "..." : "";
        // Looked up on every pass, so a label that has gone is skipped while the count runs on.
        if (engine::Text* text = _loadingText.get()) text->setText(std::string("Loading") + dots);
        _index = _index >= 2 ? 0 : _index + 1;
        co_await engine::WaitForSecondsRealtime(kStepSeconds);
    }
}

}  // namespace game
