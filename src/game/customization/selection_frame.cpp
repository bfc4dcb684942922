/*
 * Moves a picker's frame by reparenting it to the chosen button and then zeroing its position, in
 * that order because both positions are relative to the parent.
 */
#include "game/customization/selection_frame.h"

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace game {

void PutFrameOn(engine::GameObject* frame, const std::vector<engine::Button*>& row, int index) {
    // A row of 4 accepts 0 to 3; for -1 or 4 the frame stays where it was.
    if (!frame || index < 0 || index >= static_cast<int>(row.size())) return;
    frame->SetParent(&row[static_cast<std::size_t>(index)]->gameObject(), false);
    if (auto* rt = frame->GetComponent<engine::RectTransform>()) rt->setAnchoredPosition({0, 0});
    frame->transform().setLocalPosition({0, 0, 0});
}

}  // namespace game
