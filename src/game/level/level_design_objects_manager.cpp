/*
 * Moves a window of active sections through the level. Each turn-off event advances m_index,
 * switches that section on and queues the one before it in m_listOfOrders, which one sequence at a
 * time drains from the front. A level reset drops the queue and the pending sequence and goes back
 * to section 0.
 */
#include "game/level/level_design_objects_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/level/turn_off_object_collision_detection.h"
#include "game/state/attempt_end.h"

namespace game {

void LevelDesignObjectsManager::Awake() {
    _turnOffReached = {TurnOffObjectCollisionDetection::PlayerCollidedWithTurnOff, this,
                       &LevelDesignObjectsManager::OnTurnOffReached};
    _levelReset = {AttemptEnd::LevelReset, this, &LevelDesignObjectsManager::OnLevelReset};
    m_listOfLevelObjects.clear();
    for (const auto& child : gameObject().children()) m_listOfLevelObjects.push_back(child.get());
    OnLevelReset();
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
    // The pending wait has to stop before the queue is cleared; resuming later, it would call
    // front() on an empty deque.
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
    // An index stays queued during its whole wait, so size 1 means no sequence was running.
    // Otherwise the running one starts the next wait itself: events at 0 s and 2 s switch section
    // 0 off at 5 s and section 1 at 10 s.
    m_listOfOrders.push_back(m_index - 1);
    if (m_listOfOrders.size() == 1)
        m_disablingObjectSequence = StartSequence(DisableObjectSequence());
}

engine::Sequence LevelDesignObjectsManager::DisableObjectSequence() {
    co_await m_waitForFiveSeconds;
    SetSectionActive(m_listOfOrders.front(), false);
    m_listOfOrders.pop_front();
    if (!m_listOfOrders.empty()) m_disablingObjectSequence = StartSequence(DisableObjectSequence());
}

}  // namespace game
