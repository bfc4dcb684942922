/*
 * Copies the session's state onto the editor's controls in each LateUpdate and maps palette slots
 * to items. The page number lives in the session, so TurnPage only changes that number and the
 * next LateUpdate shows the new page. References to controls are checked before use, so one that
 * is not set is skipped.
 */
#include "game/editor/editor_panel.h"

#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/editor/level_editor.h"
#include "game/editor/level_verifier.h"

namespace game {

namespace {

int Pages() {
    const int items = static_cast<int>(LevelEditor::Palette().size());
    // Rounds up so that a part-filled last page counts: 17 items at 8 a page give (17 + 7) / 8 = 3
    // pages.
    return (items + EditorPanel::kPageSize - 1) / EditorPanel::kPageSize;
}

}  // namespace

int EditorPanel::ItemOfSlot(int slot) {
    const int item = EditorSession::Current().palettePage * kPageSize + slot;
    // Slot 3 on page 2 is item 2 * 8 + 3 = 19, or -1 when the palette ends before it.
    return slot >= 0 && slot < kPageSize && item < static_cast<int>(LevelEditor::Palette().size())
               ? item
               : -1;
}

void EditorPanel::TurnPage(int step) {
    int& page = EditorSession::Current().palettePage;
    // Adding Pages() keeps the sum from going negative: from page 0 of 3, a step of -1 gives 2.
    // The palette must hold at least one item, or the remainder would divide by zero.
    page = (page + step + Pages()) % Pages();
}

void EditorPanel::LateUpdate() {
    const EditorSession& s = EditorSession::Current();
    // Without a caption only the plate's colour changes and the text stays as it is.
    auto show = [&](const Control& c, bool lit, const std::string* caption = nullptr) {
        if (engine::Image* plate = c.plate.get()) plate->setColor(lit ? _refs.on : _refs.off);
        if (engine::Text* text = c.caption.get(); text && caption) text->setText(*caption);
    };
    for (int slot = 0; slot < static_cast<int>(_refs.paletteSlots.size()); ++slot) {
        const int item = ItemOfSlot(slot);
        const Control& c = _refs.paletteSlots[static_cast<std::size_t>(slot)];
        // Slots past the last item are hidden, and they come back when a fuller page is shown.
        if (engine::Image* plate = c.plate.get()) plate->gameObject().SetActive(item >= 0);
        if (item < 0) continue;
        const std::string label = LevelEditor::Palette()[static_cast<std::size_t>(item)].label;
        show(c, s.tool == item, &label);
    }
    show(_refs.fine, s.fine);
    show(_refs.box, s.boxSelect);
    const std::string marker = s.marker.placed ? "No marker" : "Marker";
    show(_refs.marker, s.placingMarker, &marker);
    show(_refs.form, false, &s.marker.form);
    show(_refs.speed, false, &s.marker.speed);
    show(_refs.state, false, &s.marker.state);
    const LevelVerifier* verifier = _refs.verifier.get();
    const bool verifying = verifier && verifier->running();
    const std::string verify = verifying                    ? "Stop"
                               : LevelVerifier::Available() ? "Verify"
                                                            : "No Verify";
    show(_refs.verify, verifying, &verify);
    show(_refs.replay, s.verifiedScript.has_value());
    if (engine::Text* text = _refs.message.get()) text->setText(s.message);
    // An undone rename, or a new level, shows in the name field.
    if (engine::InputField* name = _refs.name.get(); name && name->text() != s.document.name)
        name->setText(s.document.name);
}

}  // namespace game
