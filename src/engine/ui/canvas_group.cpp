#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

void CanvasGroup::setAlpha(float alpha) {
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

CanvasGroup::State CanvasGroup::State::Below(const State& parent, const GameObject& object) {
    const CanvasGroup* g = object.GetComponent<CanvasGroup>();
    if (!g || !g->isActiveAndEnabled()) return parent;
    const State base = g->_ignoreParentGroups ? State{} : parent;
    return {base.alpha * g->_alpha, base.interactable && g->_interactable,
            base.blocksRaycasts && g->_blocksRaycasts};
}

CanvasGroup::State CanvasGroup::State::At(const GameObject& object) {
    const State above = object.parent() ? At(*object.parent()) : State{};
    return Below(above, object);
}

}  // namespace engine
