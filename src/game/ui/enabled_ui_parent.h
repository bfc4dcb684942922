#pragma once
// Base of the behaviours that refresh a menu area every time it is shown (the character and
// challenge areas); switching the area on is the only hook, and by default it does nothing.
#include "engine/core/behaviour.h"

namespace game {

class EnabledUIParent : public engine::Behaviour {
public:
    // The area was shown.
    void OnEnable() override {}
};

}  // namespace game
