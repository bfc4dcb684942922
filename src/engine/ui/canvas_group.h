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

    float alpha() const { return _alpha; }
    void setAlpha(float alpha);
    bool interactable() const { return _interactable; }
    void setInteractable(bool v) { _interactable = v; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void setBlocksRaycasts(bool v) { _blocksRaycasts = v; }
    // Groups above this one are not applied below it.
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void setIgnoreParentGroups(bool v) { _ignoreParentGroups = v; }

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
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
