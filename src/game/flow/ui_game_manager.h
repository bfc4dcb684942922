#pragma once
// Switches the in-game controls (the pause button) off for the end of an attempt and on again
// for the next one.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace game {

class UIGameManager : public engine::Behaviour {
public:
    // The canvas group of the in-game UI (not owned; a scene object).
    explicit UIGameManager(engine::CanvasGroup* uiCanvasGroup) : _uiCanvasGroup(uiCanvasGroup) {}

    // The in-game controls stop taking input.
    void DisableUI();
    // They take input again.
    void EnableUI();

private:
    engine::Ref<engine::CanvasGroup> _uiCanvasGroup;
};

}  // namespace game
