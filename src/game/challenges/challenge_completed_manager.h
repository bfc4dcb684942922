#pragma once
// The completion banner: queues completed challenges and shows them one at a time, in completion
// order, for 2.5 s in and 1.25 s out of real time each. Lives for the whole run.
#include <cstdint>
#include <deque>

#include "engine/core/behaviour.h"
#include "engine/core/scene_manager.h"
#include "engine/core/sequence.h"
#include "engine/core/singleton.h"
#include "engine/core/subscription.h"
#include "game/challenges/challenge_banner_view.h"
#include "game/save/challenges_data.h"

namespace game {

class ChallengeCompletedManager : public engine::Behaviour,
                                  public engine::Singleton<ChallengeCompletedManager> {
public:
    // `challengesData` (the shared definitions) outlives the manager. `view` (optional) is owned
    // by the banner's own object tree, which survives scene loads with the manager.
    explicit ChallengeCompletedManager(ChallengesData& challengesData,
                                       ChallengeBannerView* view = nullptr);

    // Queues a completed challenge and shows it when no banner is running.
    void AddToList(std::int32_t challengeIndex);
    // Starts the head of the queue unless a banner is running; hides the canvas when the queue is
    // empty.
    void CheckIfCanShowAchievement();
    // Shows the canvas, fills the labels and starts the in/out sequence for one challenge.
    void UpdateUIElements(std::int32_t challengeIndex);
    void AnimateIn();
    void AnimateOut();

    void setView(ChallengeBannerView* view) { _view = view; }
    const std::deque<std::int32_t>& waitingChallenges() const { return listOfWaitingChallenges; }
    bool isRunning() const { return _isRunning; }
    bool canvasVisible() const { return _canvasVisible; }

    static constexpr float _yUpPosition = 250;
    static constexpr float _yDownPosition = -50;
    static constexpr double _waitTwoSeconds = 2.5;  // real seconds from the start of AnimateIn
    static constexpr double _waitOneSecond = 1.25;  // real seconds from the start of AnimateOut
    static constexpr float _moveSeconds = 1;

    // Registers itself (or removes a later copy), survives scene loads, hides the canvas.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence ShowSequence();
    void SetCanvasVisible(bool visible);
    void OnActiveSceneChanged(engine::Scene previous, engine::Scene next);

    ChallengesData* _challengesData;
    ChallengeBannerView* _view;
    std::deque<std::int32_t> listOfWaitingChallenges;
    bool _isRunning = false;
    bool _canvasVisible = false;
    engine::Subscription _sceneSubscription;
};

}  // namespace game
