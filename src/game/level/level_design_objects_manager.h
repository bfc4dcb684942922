#pragma once
// Keeps only a few sections of the level switched on: the next section comes on at each turn-off
// trigger, and the sections left behind go off one by one, each 5 seconds of game time after the
// previous switch-off. Sections are the direct children of this object, in child order.
#include <deque>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/sequence.h"
#include "engine/core/subscription.h"
#include "game/state/play_state.h"

namespace engine {
class GameObject;
}

namespace game {

class LevelDesignObjectsManager : public engine::Behaviour, public engine::SnapshotPart {
public:
    LevelDesignObjectsManager() = default;
    LevelDesignObjectsManager(const LevelDesignObjectsManager& other) : Behaviour(other) {}

    // Subscribes, lists the sections and resets.
    void Awake() override;

    // Sections switched on (for checks and tests).
    int ActiveSectionCount() const;

    // Which sections are on, and which go off when.
    void CaptureState(engine::SnapshotWriter& out) const override;
    void RestoreState(engine::SnapshotReader& in) override;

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
    double _nextSwitchOffAt = 0;  // game time of the pending switch-off
    PlayStateRegistration _playState;
    engine::Subscription _turnOffReached;
    engine::Subscription _levelReset;
};

}  // namespace game
