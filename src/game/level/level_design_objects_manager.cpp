/*
 * Slides a window of live sections along the level. A turn-off event switches the next section on
 * and queues the index of the one before it; a sequence waits, switches the queue's front section
 * off and starts a successor while the queue holds more. Thus one sequence at most is pending, and
 * it is pending exactly while the queue is non-empty. Snapshots carry the queue and the due time
 * rather than the sequence, which restoring starts afresh.
 */
#include "game/level/level_design_objects_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/level/turn_off_object_collision_detection.h"
#include "game/state/attempt_end.h"

namespace game {

void LevelDesignObjectsManager::Awake() {
    _turnOffReached = {TurnOffObjectCollisionDetection::PlayerCollidedWithTurnOff, this,
                       &LevelDesignObjectsManager::OnTurnOffReached};
    _levelReset = {AttemptEnd::LevelReset, this, &LevelDesignObjectsManager::OnLevelReset};
    m_listOfLevelObjects.clear();
    for (const auto& child : gameObject().children()) m_listOfLevelObjects.push_back(child.get());
    // Needs the list filled just above, since the reset switches sections by their index in it.
    OnLevelReset();
    _playState.Register(*this, PlayState::Phase::Switches);
}

void LevelDesignObjectsManager::CaptureState(engine::SnapshotWriter& out) const {
    out.Put(m_index);
    out.PutVector(std::vector<int>(m_listOfOrders.begin(), m_listOfOrders.end()));
    out.Put(_nextSwitchOffAt);
    for (const engine::GameObject* section : m_listOfLevelObjects) out.Put(section->activeSelf());
}

void LevelDesignObjectsManager::RestoreState(engine::SnapshotReader& in) {
    in.Get(m_index);
    std::vector<int> orders;
    in.GetVector(orders);
    in.Get(_nextSwitchOffAt);
    // The flags are stored without a count, so as many are read as there are sections listed now.
    std::vector<bool> on(m_listOfLevelObjects.size());
    for (std::size_t i = 0; i < on.size(); ++i) on[i] = in.Get<bool>();
    if (in.failed()) return;
    if (m_disablingObjectSequence) StopSequence(m_disablingObjectSequence);
    m_disablingObjectSequence = {};
    m_listOfOrders.assign(orders.begin(), orders.end());
    // Off before on, as play does it: fewer shapes in the world at once.
    for (bool active : {false, true})
        for (std::size_t i = 0; i < on.size(); ++i)
            if (on[i] == active && m_listOfLevelObjects[i]->activeSelf() != active)
                m_listOfLevelObjects[i]->SetActive(active);
    if (!m_listOfOrders.empty()) {
        // The wait already begun goes on from where it stood (the clocks are back too).
        m_waitForFiveSeconds = engine::WaitForSeconds(_nextSwitchOffAt - engine::Time::time());
        // The sequence works out the due time again from the shortened wait: restored at 12 with
        // 15 pending, it waits 3 seconds.
        m_disablingObjectSequence = StartSequence(DisableObjectSequence());
    }
}

int LevelDesignObjectsManager::ActiveSectionCount() const {
    int n = 0;
    for (const engine::GameObject* section : m_listOfLevelObjects) n += section->activeSelf();
    return n;
}

void LevelDesignObjectsManager::SetSectionActive(int index, bool active) {
    if (index < 0 || index >= static_cast<int>(m_listOfLevelObjects.size())) {
        // A turn-off trigger past the last section: nothing to switch.
        engine::Log::Warning("level '{}' has no section {}", gameObject().name(), index);
        return;
    }
    m_listOfLevelObjects[index]->SetActive(active);
}

void LevelDesignObjectsManager::OnLevelReset() {
    // Stopped before the queue is cleared, as a sequence resuming later would take the front of an
    // empty deque.
    if (m_disablingObjectSequence) StopSequence(m_disablingObjectSequence);
    m_disablingObjectSequence = {};
    m_waitForFiveSeconds = engine::WaitForSeconds(5);
    m_listOfOrders.clear();
    m_index = 0;
    for (int i = 0; i < static_cast<int>(m_listOfLevelObjects.size()); ++i)
        SetSectionActive(i, false);
    SetSectionActive(0, true);
}

void LevelDesignObjectsManager::OnTurnOffReached() {
    m_index += 1;
    SetSectionActive(m_index, true);
    m_listOfOrders.push_back(m_index - 1);
    // With more than one queued, a sequence is already waiting and will reach this entry. Triggers
    // at 10 and 12 switch section 0 off at 15 and section 1 at 20, not 17.
    if (m_listOfOrders.size() == 1)
        m_disablingObjectSequence = StartSequence(DisableObjectSequence());
}

engine::Sequence LevelDesignObjectsManager::DisableObjectSequence() {
    _nextSwitchOffAt = engine::Time::time() + m_waitForFiveSeconds.seconds;
    co_await m_waitForFiveSeconds;
    // A restored wait may have been shorter; the next section gets the full five seconds.
    m_waitForFiveSeconds = engine::WaitForSeconds(5);
    SetSectionActive(m_listOfOrders.front(), false);
    m_listOfOrders.pop_front();
    if (!m_listOfOrders.empty()) m_disablingObjectSequence = StartSequence(DisableObjectSequence());
}

}  // namespace game
