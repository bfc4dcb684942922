#pragma once
// Keeps only a few sections of the level switched on: the next section comes on at each turn-off
// trigger, and the sections left behind go off one by one, each 5 seconds of game time after the
// previous switch-off. Sections are the direct children of this object, in child order.
#include <deque>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/sequence.h"
#include "engine/core/subscription.h"

namespace engine {
class GameObject;
}

namespace game {

class LevelDesignObjectsManager : public engine::Behaviour {
public:
    LevelDesignObjectsManager() = default;
    LevelDesignObjectsManager(const LevelDesignObjectsManager& other) : Behaviour(other) {}

    // Subscribes, lists the sections and resets.
    void Awake() override;

    // Sections switched on (for checks and tests).
    int ActiveSectionCount() const;

private:
    // Every section off, section 0 on, nothing pending.
    void OnLevelReset();
    void OnTurnOffReached();
    engine::Sequence DisableObjectSequence();
    void SetSectionActive(int index, bool active);

    int m_index = 0;
    std::deque<int> m_listOfOrders;
    std::vector<engine::GameObject*> m_listOfLevelObjects;
    engine::SequenceHandle m_disablingObjectSequence;
    engine::WaitForSeconds m_waitForFiveSeconds{5};
    engine::Subscription _turnOffReached;
    engine::Subscription _levelReset;
};

}  // namespace game
