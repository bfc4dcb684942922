#pragma once
// The end of an attempt as every room sees it: the two calls that end one (a crash, the arrival
// at the end checkpoint) and the events the ending raises. The death and win flow
// (GameWonLostModel, in flow/) drives the rooms below it in a fixed order, so they reach it only
// through this face, which it is the one implementation of.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/singleton.h"

namespace game {

class AttemptEnd : public engine::Behaviour, public engine::Singleton<AttemptEnd> {
public:
    // A crash (the crash sound has played already).
    virtual void GameLostHappened() = 0;
    // The end checkpoint was reached.
    virtual void GameWonHappened() = 0;
    // The last attempt ended in a crash and the next has not started.
    virtual bool IsGameOver() const = 0;

    // Camera shake request on a death (0.15, 0.15) and a win (0.35, 2.5): intensity, seconds.
    static inline engine::Event<float, float> OnGameEndedShakeCam;
    // Raised on a win, right after the shake request.
    static inline engine::Event<> OnGameEndedPlayEffect;
    // First step of every restart.
    static inline engine::Event<> LevelReset;
    // An attempt has just ended (true: won), before anything is reset; for tools that report on
    // attempts.
    static inline engine::Event<bool> OnAttemptEnded;
};

}  // namespace game
