#pragma once
// Whether the internet is really reachable: the system must have a route to the pinged address,
// and the address must answer a ping within the time-out, while the busy overlay covers the
// screen. Each check is a sequence of its own; several may run at once. The time-out is counted
// on the wall clock, so a check always ends, also while the game is paused or a headless run
// races ahead of real time. Lives for the whole run.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/singleton.h"

namespace game {

class InternetCheckerUtil : public engine::Behaviour,
                            public engine::Singleton<InternetCheckerUtil> {
public:
    static constexpr double kPingTimeout = 10;  // seconds

    // A running check: wait for `sequence`, then read `result`.
    struct Check {
        engine::SequenceHandle sequence;
        bool result = false;
        bool done = false;
    };

    // Pings `testIP` (dotted IPv4), probing `probePort` where the system allows no ping socket.
    InternetCheckerUtil(std::string testIP, int probePort, double pingTimeout = kPingTimeout);

    static InternetCheckerUtil* instance() { return Instance(); }

    // Starts a check on this behaviour; the ping waits the checker's time-out, or `pingTimeout`
    // seconds when that is shorter.
    std::shared_ptr<Check> IsInternetConnectionAvailable(std::optional<double> pingTimeout = {});
    // Runs a check on the live checker and waits for it: `online` gets its result, and stays
    // false without a checker.
    static engine::Sequence WaitForCheck(std::shared_ptr<bool> online,
                                         std::optional<double> pingTimeout = {});
    const std::string& testIP() const { return m_testIP; }

    // Registers (or removes a later copy's object) and survives loads.
    void Awake() override;

private:
    engine::Sequence RunCheck(std::shared_ptr<Check> check, double pingTimeout);
    // Runs CheckPing and finishes with its result.
    engine::Sequence Wrapper(std::shared_ptr<bool> result, double pingTimeout);
    engine::Sequence CheckPing(std::shared_ptr<bool> result, double pingTimeout);

    std::string m_testIP;
    int _probePort;
    double _pingTimeout;
};

}  // namespace game
