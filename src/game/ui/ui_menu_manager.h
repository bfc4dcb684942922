#pragma once
// The menu's bottom bar: five tabs (challenges, character, games, statistics, settings), each
// showing its own area; the chosen tab is highlighted and its icon stands a little higher. The
// games area is shown first. Leaving the character tab with changes not yet applied asks about
// them first.
#include <array>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace game {

class LevelStatsManager;
class SwipeController;

// What the character area tells the bar: whether it holds changes the player has not applied,
// and the dialog that asks about them. The dialog switches to MenuClickedIndex() when it closes.
class PendingChanges {
public:
    virtual ~PendingChanges() = default;
    virtual bool HasPendingChanges() const = 0;
    virtual void OpenPendingChangesDialog() = 0;
};

class UIMenuManager : public engine::Behaviour {
public:
    static constexpr int kTabCount = 5;
    enum Tab { Challenges = 0, Character = 1, Games = 2, Statistics = 3, Settings = 4 };
    // How much higher the chosen tab's icon stands.
    static constexpr float kSelectedRise = 5;

    // The bar's pieces, by tab (menu scene, not owned).
    struct SceneRefs {
        LevelStatsManager* levelStatsManager = nullptr;
        SwipeController* swipeController = nullptr;
        std::array<engine::Button*, kTabCount> tabButtons{};
        engine::Button* levelStatsButton = nullptr;
        engine::Button* rateUsButton = nullptr;  // shown and bound by the remote configuration
        std::array<engine::GameObject*, kTabCount> selectedImages{};
        std::array<engine::GameObject*, kTabCount> menuAreas{};
        std::array<engine::RectTransform*, kTabCount> midImages{};
    };

    explicit UIMenuManager(SceneRefs refs);

    // Shows area `tabIndex` alone, unless the character area has changes to ask about first.
    void OnBottomButtonClicked(int tabIndex);
    // Highlights tab `tabIndex` and raises its icon.
    void ActivateSelectedObject(int tabIndex);
    // Opens the statistics of the level on the page shown.
    void OnLevelStatsButtonClicked();

    // The tab asked for while the pending-changes dialog is open.
    int MenuClickedIndex() const { return _menuClickedIndex; }
    // The tab whose area is shown.
    int shownTab() const { return _shownTab; }
    void setPendingChanges(PendingChanges* pendingChanges) { _pendingChanges = pendingChanges; }
    engine::Button* rateUsButton() const;

    // Binds the bar and shows the games area.
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<LevelStatsManager> _levelStatsManager;
    engine::Ref<SwipeController> _swipeController;
    PendingChanges* _pendingChanges = nullptr;
    std::array<engine::Ref<engine::Button>, kTabCount> _tabButtons;
    engine::Ref<engine::Button> _levelStatsButton;
    engine::Ref<engine::Button> _rateUsButton;
    std::array<engine::Ref<engine::GameObject>, kTabCount> _selectedImages;
    std::array<engine::Ref<engine::GameObject>, kTabCount> _menuAreas;
    std::array<engine::Ref<engine::RectTransform>, kTabCount> _midImages;
    engine::Vec3 _unselected{0, 0, 0};
    engine::Vec3 _selected{0, 0, 0};
    int _menuClickedIndex = Games;
    int _shownTab = -1;
};

}  // namespace game
