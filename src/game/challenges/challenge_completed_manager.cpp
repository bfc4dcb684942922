/*
 * Works through the queue as a loop: CheckIfCanShowAchievement starts the head, and ShowSequence
 * slides the panel in and out, removes the head and calls the check again. While _isRunning is
 * set, AddToList only extends the queue. The head stays queued until its sequence ends, and a
 * check on an empty queue hides the canvas.
 */
#include "game/challenges/challenge_completed_manager.h"

#include "engine/core/engine.h"

namespace game {

ChallengeCompletedManager::ChallengeCompletedManager(ChallengesData& challengesData,
                                                     ChallengeBannerView* view)
    : _challengesData(&challengesData), _view(view) {}

void ChallengeCompletedManager::Awake() {
    if (!RegisterOrDestroyCopy(*this)) return;
    gameObject().DontDestroyOnLoad();
    _isRunning = false;
    SetCanvasVisible(false);
    _sceneSubscription = {engine::SceneManager::activeSceneChanged, this,
                          &ChallengeCompletedManager::OnActiveSceneChanged};
}

void ChallengeCompletedManager::OnEnable() {
    // Completions queued while the banner was switched off are shown now.
    CheckIfCanShowAchievement();
}

void ChallengeCompletedManager::OnDisable() {
    // Switching the object off stops the running sequence; the head stays queued and plays again
    // when it comes back on, instead of the queue stalling behind a banner that never ends.
    _isRunning = false;
}

void ChallengeCompletedManager::AddToList(std::int32_t challengeIndex) {
    listOfWaitingChallenges.push_back(challengeIndex);
    CheckIfCanShowAchievement();
}

void ChallengeCompletedManager::CheckIfCanShowAchievement() {
    if (!_isRunning && !listOfWaitingChallenges.empty()) {
        // _isRunning has to stay false on this path, or OnEnable would take a banner to be running
        // and leave the queue waiting.
        if (!isActiveAndEnabled()) return;  // shown from OnEnable
        _isRunning = true;
        UpdateUIElements(listOfWaitingChallenges.front());
    } else if (listOfWaitingChallenges.empty()) {
        SetCanvasVisible(false);
    }
}

void ChallengeCompletedManager::UpdateUIElements(std::int32_t challengeIndex) {
    SetCanvasVisible(true);
    const auto& defs = _challengesData->challenges;
    // An index outside the definitions still plays a banner, with an empty name, so the queue
    // moves on past it.
    const bool known =
        challengeIndex >= 0 && static_cast<std::size_t>(challengeIndex) < defs.size();
    const std::string_view name =
        known ? std::string_view(defs[static_cast<std::size_t>(challengeIndex)].challengeName)
              : std::string_view();
    if (_view) _view->SetTexts("Challenge Completed!", name);
    StartSequence(ShowSequence());
}

void ChallengeCompletedManager::AnimateIn() {
    if (_view) _view->MovePanelTo(_yDownPosition, _moveSeconds);
}

void ChallengeCompletedManager::AnimateOut() {
    if (_view) _view->MovePanelTo(_yUpPosition, _moveSeconds);
}

engine::Sequence ChallengeCompletedManager::ShowSequence() {
    AnimateIn();
    // The wait includes the slide: 2.5 s less the 1 s move leaves the panel at rest for 1.5 s. The
    // 1.25 s wait after AnimateOut likewise outlasts its move by 0.25 s.
    co_await engine::WaitForSecondsRealtime(_waitTwoSeconds);
    AnimateOut();
    co_await engine::WaitForSecondsRealtime(_waitOneSecond);
    // The head must go before the check below, which would otherwise show the same challenge
    // again.
    listOfWaitingChallenges.pop_front();
    _isRunning = false;
    CheckIfCanShowAchievement();
}

void ChallengeCompletedManager::SetCanvasVisible(bool visible) {
    _canvasVisible = visible;
    if (_view) _view->SetCanvasVisible(visible);
}

void ChallengeCompletedManager::OnActiveSceneChanged(engine::Scene, engine::Scene) {
    // Only the canvas is hidden; the queue and a running sequence carry on, and the next challenge
    // shows the canvas again.
    if (_canvasVisible) SetCanvasVisible(false);
}

}  // namespace game
