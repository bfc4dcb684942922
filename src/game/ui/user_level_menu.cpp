/*
 * Runs the menu for one chosen level, or for none when only an import is wanted. Awake ties the
 * buttons to the methods, Open sets the index that Level() turns into the level the actions work
 * on, and the path field supplies the file name to Export and Import. The work itself goes through
 * the callbacks in Actions, whose errors end up in Show. A successful import or deletion sets a
 * flag that Close reads to enter the menu scene again.
 */
#include "game/ui/user_level_menu.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/common/scene_indices.h"
#include "game/state/game_manager.h"
#include "game/ui/menu_animation_util.h"

namespace game {

UserLevelMenu::UserLevelMenu(std::vector<LevelChoice> levels, SceneRefs refs, Actions actions)
    : _levels(std::move(levels)),
      _canvas(refs.canvas),
      _panel(refs.panel),
      _title(refs.title),
      _pathField(refs.pathField),
      _messageText(refs.message),
      _editButton(refs.editButton),
      _exportButton(refs.exportButton),
      _importButton(refs.importButton),
      _deleteButton(refs.deleteButton),
      _closeButton(refs.closeButton),
      _importCardButton(refs.importCardButton),
      _actions(std::move(actions)) {
    for (engine::Button* b : refs.cardButtons) _cardButtons.emplace_back(b);
}

void UserLevelMenu::Awake() {
    // Card button i opens level i, so the buttons must be in the same order as the levels. Passing
    // this as the second argument marks the handler as ours for RemoveAll in OnDestroy.
    for (std::size_t i = 0; i < _cardButtons.size(); ++i)
        if (engine::Button* b = _cardButtons[i].get())
            b->onClick.Add([this, i] { Open(static_cast<int>(i)); }, this);
    if (engine::Button* b = _importCardButton.get()) b->onClick.Add([this] { Open(-1); }, this);
    if (engine::Button* b = _editButton.get()) b->onClick.Add([this] { Edit(); }, this);
    if (engine::Button* b = _exportButton.get()) b->onClick.Add([this] { Export(); }, this);
    if (engine::Button* b = _importButton.get()) b->onClick.Add([this] { Import(); }, this);
    if (engine::Button* b = _deleteButton.get()) b->onClick.Add([this] { Delete(); }, this);
    if (engine::Button* b = _closeButton.get()) b->onClick.Add([this] { Close(); }, this);
}

// The click handlers capture this, so they must come off before the menu goes away. Each button is
// checked first, as it may already be gone.
void UserLevelMenu::OnDestroy() {
    for (const auto& button : _cardButtons)
        if (engine::Button* b = button.get()) b->onClick.RemoveAll(this);
    for (const auto* button : {&_importCardButton, &_editButton, &_exportButton, &_importButton,
                               &_deleteButton, &_closeButton})
        if (engine::Button* b = button->get()) b->onClick.RemoveAll(this);
}

// Gives null for an index outside the list: with three levels, 0 to 2 give a level while -1 and 3
// give null. The sign is tested before the cast, since -1 as a size_t would be a huge number.
const LevelChoice* UserLevelMenu::Level() const {
    return _index >= 0 && static_cast<std::size_t>(_index) < _levels.size()
               ? &_levels[static_cast<std::size_t>(_index)]
               : nullptr;
}

// Can be called while the menu is already open, as a dropped file does: the contents are switched
// to the new index and the opening animation is not run again.
void UserLevelMenu::Open(int index) {
    _index = index;
    // A first press of Delete made for one level must not count as the confirmation for another.
    _deleteArmed = false;
    const LevelChoice* level = Level();
    if (engine::Text* t = _title.get()) t->setText(level ? level->name : "Import a level");
    // Edit, Export and Delete need a level; the field names the file to export to or import
    // from.
    if (engine::Button* b = _editButton.get()) b->gameObject().SetActive(level != nullptr);
    if (engine::Button* b = _exportButton.get()) b->gameObject().SetActive(level != nullptr);
    if (engine::Button* b = _deleteButton.get()) b->gameObject().SetActive(level != nullptr);
    if (engine::InputField* field = _pathField.get())
        field->setText(level && _actions.defaultExportPath ? _actions.defaultExportPath(level->name)
                                                           : std::string());
    Show(level ? "" : "Name a level file, or drop one on the window");
    if (!_open && MenuAnimationUtil::AnimateGameMenuIn(_panel, _canvas)) _open = true;
}

void UserLevelMenu::Close() {
    if (engine::InputField* field = _pathField.get()) field->DeactivateInputField();
    if (MenuAnimationUtil::AnimateGameMenuOut(_panel, _canvas)) _open = false;
    // Entered whatever the animation returned. Several imports in one visit lead to a single
    // reload here.
    if (_changed)
        if (GameManager* game = GameManager::Instance()) game->EnterScene(kMenuScene);
}

// The text is kept in _message as well, so message() answers even without a text object.
void UserLevelMenu::Show(std::string message) {
    _message = std::move(message);
    if (engine::Text* t = _messageText.get()) t->setText(_message);
}

void UserLevelMenu::Export() {
    _deleteArmed = false;
    const LevelChoice* level = Level();
    const engine::InputField* field = _pathField.get();
    if (!level || !field || !_actions.exportLevel) return;
    const std::string& path = field->text();
    std::string error;
    if (path.empty())
        Show("Name the file to export to");
    else if (_actions.exportLevel(level->userId, path, error))
        Show("Exported to " + path);
    else
        Show(error);
}

void UserLevelMenu::Import() {
    _deleteArmed = false;
    const engine::InputField* field = _pathField.get();
    if (!field || !_actions.importLevel) return;
    const std::string path = field->text();
    std::string id, error;
    if (path.empty()) {
        Show("Name the file to import");
    } else if (_actions.importLevel(path, id, error)) {
        _changed = true;
        // The menu comes back on the new level's card.
        if (GameManager* game = GameManager::Instance())
            game->SetLevelChoice(LevelChoice::User(id, {}, {}));
        Show("Imported " + path + " as a level of your own");
    } else {
        Show(error);
    }
}

void UserLevelMenu::Edit() {
    const LevelChoice* level = Level();
    if (!level || !_actions.editLevel) return;
    std::string error;
    if (!_actions.editLevel(level->userId, error)) Show(error);
}

void UserLevelMenu::Delete() {
    const LevelChoice* level = Level();
    if (!level || !_actions.removeLevel) return;
    // A level is the player's own work: one stray tap never deletes it.
    if (!_deleteArmed) {
        // The first press arms and returns; the second finds the flag set and goes on to the
        // removal.
        _deleteArmed = true;
        Show("Press Delete again to delete " + level->name + " for good");
        return;
    }
    // Disarmed before the attempt, so after a failed removal it again takes two presses.
    _deleteArmed = false;
    std::string error;
    if (_actions.removeLevel(level->userId, error)) {
        // Must be set before Close, which reads it to decide on the reload.
        _changed = true;
        if (GameManager* game = GameManager::Instance()) game->SetLevelSelected(0);
        Close();
        return;
    }
    Show(error);
}

void UserLevelMenu::Update() {
    const engine::InputSystem* input = engine::Engine::Get().Find<engine::InputSystem>();
    if (!input || input->droppedFiles().empty()) return;
    // Drops any chosen level once, before the loop. Each path then goes through the field because
    // Import reads it from there, and after several files the message left showing is the last
    // one's.
    Open(-1);
    for (const std::string& path : input->droppedFiles()) {
        if (engine::InputField* field = _pathField.get()) field->setText(path);
        Import();
    }
}

}  // namespace game
