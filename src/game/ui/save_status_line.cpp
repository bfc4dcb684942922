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
    engine::Text* label = _label.get();
    if (!label) return;
    const std::string line = SaveStatus::ProblemForPlayer().value_or("");
    if (line == _shown && label->gameObject().activeSelf() == !line.empty()) return;
    _shown = line;
    label->setText(line);
    label->gameObject().SetActive(!line.empty());
}

}  // namespace game
