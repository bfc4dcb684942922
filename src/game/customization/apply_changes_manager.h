#pragma once
// The dialog that asks, when the player leaves the character area with picks not applied,
// whether to keep or discard them; either way the menu then shows the tab the player asked for.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/sequence.h"
#include "game/ui/ui_menu_manager.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace game {

class ApplyChangesManager : public engine::Behaviour, public PendingChanges {
public:
    // The menu's bar and the dialog's pieces (menu scene objects).
    struct SceneRefs {
        UIMenuManager* uiMenuManager = nullptr;
        engine::RectTransform* backgroundRect = nullptr;
        engine::GameObject* canvas = nullptr;
        engine::Button* discardButton = nullptr;
        engine::Button* keepButton = nullptr;
    };
    explicit ApplyChangesManager(const SceneRefs& refs);

    // Forgets the changes (the pickers still hold them until the area is shown again), closes.
    void OnDiscardButtonClicked();
    // Saves the changes, closes.
    void OnKeepButtonClicked();
    // Pops the dialog out, then shows the tab the player asked for.
    void CloseCanvas();
    // Escape: the dialog goes without a decision and the character area stays.
    void Dismiss();
    bool isOpen() const { return _open; }

    // Whether the customisation manager holds changes not yet applied.
    bool HasPendingChanges() const override;
    // Pops the dialog in.
    void OpenPendingChangesDialog() override;

    // Binds the two buttons.
    void Awake() override;

private:
    engine::Sequence CloseThenSwitch();

    engine::Ref<UIMenuManager> _uiMenuManager;
    engine::Ref<engine::RectTransform> _backgroundRect;
    engine::Ref<engine::GameObject> _canvas;
    engine::Ref<engine::Button> _discardButton;
    engine::Ref<engine::Button> _keepButton;
    bool _open = false;
};

}  // namespace game
