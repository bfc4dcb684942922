#pragma once
// Settings shared by a UI subtree: an alpha multiplied into every graphic below, whether the
// controls below accept input, and whether the graphics below can be hit at all.
#include "engine/core/behaviour.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;

    float alpha() const { return alpha_; }
    void setAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void setInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    // Groups above this one are not applied below it.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // What the groups at and above one object amount to.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
        // Applies the group on `object` (if any, and enabled) below `parent`.
        static State Below(const State& parent, const GameObject& object);
        // Everything from the root down to `object`.
        static State At(const GameObject& object);
    };

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
