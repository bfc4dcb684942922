#pragma once
// The small menu of a card of the player's own levels: edit the level in the editor, export it to a
// file the player names (a path field, filled with a default), import a level from a file, delete
// the level (a second press of Delete confirms it). A file dropped on the window is imported too.
// What an action says (a refused file's reason with its entry and field) shows in the menu; after
// an import or a deletion the menu scene is built again when the menu closes, so the cards show the
// levels as they now are.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "game/state/level_choice.h"

namespace engine {
class Button;
class InputField;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class UserLevelMenu : public engine::Behaviour {
public:
    // What the actions do (wired in the scene to the store of the player's levels). Each
    // returns whether it was done, and fills `error` when not.
    struct Actions {
        std::function<bool(const std::string& id, const std::string& path, std::string& error)>
            exportLevel;
        // `id` receives the new level's id.
        std::function<bool(const std::string& path, std::string& id, std::string& error)>
            importLevel;
        std::function<bool(const std::string& id, std::string& error)> removeLevel;
        // Opens the level in the editor.
        std::function<bool(const std::string& id, std::string& error)> editLevel;
        // Where the export of a level named `name` goes unless the player says otherwise.
        std::function<std::string(const std::string& name)> defaultExportPath;
    };

    // The menu's pieces (menu scene, not owned).
    struct SceneRefs {
        engine::GameObject* canvas = nullptr;
        engine::RectTransform* panel = nullptr;  // pops in and out
        engine::Text* title = nullptr;
        engine::InputField* pathField = nullptr;
        engine::Text* message = nullptr;
        engine::Button* editButton = nullptr;
        engine::Button* exportButton = nullptr;
        engine::Button* importButton = nullptr;
        engine::Button* deleteButton = nullptr;
        engine::Button* closeButton = nullptr;
        // The "More" button of each own level's card, in the order of `levels`, and the
        // Create card's import button (the menu opens with no level).
        std::vector<engine::Button*> cardButtons;
        engine::Button* importCardButton = nullptr;
    };

    UserLevelMenu(std::vector<LevelChoice> levels, SceneRefs refs, Actions actions);

    // Opens the menu for own level `index` (in the order of the cards), or with no level (-1)
    // for an import alone.
    void Open(int index);
    // Closes it; after an import or a deletion the menu scene loads again.
    void Close();
    void Edit();
    void Export();
    void Import();
    void Delete();
    bool isOpen() const { return _open; }
    const std::string& message() const { return _message; }

    void Awake() override;
    // Imports the files dropped on the window.
    void Update() override;
    void OnDestroy() override;

private:
    void Show(std::string message);
    const LevelChoice* Level() const;

    std::vector<LevelChoice> _levels;
    engine::Ref<engine::GameObject> _canvas;
    engine::Ref<engine::RectTransform> _panel;
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::InputField> _pathField;
    engine::Ref<engine::Text> _messageText;
    engine::Ref<engine::Button> _editButton;
    engine::Ref<engine::Button> _exportButton;
    engine::Ref<engine::Button> _importButton;
    engine::Ref<engine::Button> _deleteButton;
    engine::Ref<engine::Button> _closeButton;
    std::vector<engine::Ref<engine::Button>> _cardButtons;
    engine::Ref<engine::Button> _importCardButton;
    Actions _actions;
    int _index = -1;
    bool _open = false;
    bool _deleteArmed = false;  // Delete was pressed once: the next press deletes
    bool _changed = false;      // the levels on the cards are no longer those in the folder
    std::string _message;
};

}  // namespace game
