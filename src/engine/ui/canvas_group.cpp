/*
 * Folds the groups on an object's ancestor chain into one State: At climbs to the root first, then
 * Below applies each object's group on the way back down.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

void CanvasGroup::setAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

CanvasGroup::State CanvasGroup::State::Below(const State& parent, const GameObject& object) {
    const CanvasGroup* g = object.GetComponent<CanvasGroup>();
    if (!g || !g->isActiveAndEnabled()) return parent;
    // Under a parent alpha of 0.5, an own alpha of 0.5 gives 0.25, or 0.5 when parent groups are
    // ignored.
    const State base = g->ignoreParentGroups_ ? State{} : parent;
    return {base.alpha * g->alpha_, base.interactable && g->interactable_,
            base.blocksRaycasts && g->blocksRaycasts_};
}

CanvasGroup::State CanvasGroup::State::At(const GameObject& object) {
    const State above = object.parent() ? At(*object.parent()) : State{};
    return Below(above, object);
}

}  // namespace engine
