/*
 * Polls the save status each frame but touches the label only after the change counter has moved.
 */
#include "game/ui/save_status_line.h"

#include "engine/ui/text.h"
#include "game/save/save_status.h"

namespace game {

void SaveStatusLine::Start() {
    Refresh();
}

void SaveStatusLine::Update() {
    Refresh();
}

void SaveStatusLine::Refresh() {
    const std::uint64_t changes = SaveStatus::Changes();
    // _seenChanges starts with all bits set, so a first count of 0 still gets through and the
    // initial state is examined.
    if (changes == _seenChanges) return;
    _seenChanges = changes;
    const std::string line = SaveStatus::ProblemForPlayer().value_or("");
    if (!_label && !line.empty() && _makeLabel) _label = _makeLabel();
    engine::Text* label = _label.get();
    if (!label) return;
    if (line == _shown && label->gameObject().activeSelf() == !line.empty()) return;
    _shown = line;
    label->setText(line);
    label->gameObject().SetActive(!line.empty());
}

}  // namespace game
