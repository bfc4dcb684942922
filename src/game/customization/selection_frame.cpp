#include "game/customization/selection_frame.h"

#include "engine/ui/rect_transform.h"

namespace game {

void PutFrameOn(engine::GameObject& frame, engine::GameObject& button) {
    frame.SetParent(&button, false);
    if (auto* rt = frame.GetComponent<engine::RectTransform>()) rt->setAnchoredPosition({0, 0});
    frame.transform().setLocalPosition({0, 0, 0});
}

}  // namespace game
