#include "game/services/internet_checker_util.h"

#include <algorithm>
#include <chrono>

#include "engine/net/ping.h"
#include "engine/net/reachability.h"
#include "game/ui/loader_manager.h"

namespace game {

InternetCheckerUtil::InternetCheckerUtil(std::string testIP, int probePort, double pingTimeout)
    : m_testIP(std::move(testIP)), _probePort(probePort), _pingTimeout(pingTimeout) {}

void InternetCheckerUtil::Awake() {
    if (!RegisterOrDestroyCopy(*this)) return;
    gameObject().DontDestroyOnLoad();
}

std::shared_ptr<InternetCheckerUtil::Check> InternetCheckerUtil::IsInternetConnectionAvailable(
    std::optional<double> pingTimeout) {
    auto check = std::make_shared<Check>();
    check->sequence =
        StartSequence(RunCheck(check, std::min(_pingTimeout, pingTimeout.value_or(_pingTimeout))));
    return check;
}

engine::Sequence InternetCheckerUtil::WaitForCheck(std::shared_ptr<bool> online,
                                                   std::optional<double> pingTimeout) {
    InternetCheckerUtil* checker = instance();
    if (!checker) co_return;
    const auto check = checker->IsInternetConnectionAvailable(pingTimeout);
    co_await check->sequence;
    *online = check->result;
}

engine::Sequence InternetCheckerUtil::RunCheck(std::shared_ptr<Check> check, double pingTimeout) {
    if (engine::Reachability::Towards(m_testIP) == engine::NetworkReachability::NotReachable) {
        check->done = true;
        co_return;
    }
    if (LoaderManager* loader = LoaderManager::Instance()) loader->ActivateLoader();
    auto result = std::make_shared<bool>(false);
    co_await Wrapper(result, pingTimeout);
    check->result = *result;
    check->done = true;
    co_await engine::NextFrame{};
    if (LoaderManager* loader = LoaderManager::Instance()) loader->DeactivateLoader();
}

engine::Sequence InternetCheckerUtil::Wrapper(std::shared_ptr<bool> result, double pingTimeout) {
    co_await CheckPing(result, pingTimeout);
}

engine::Sequence InternetCheckerUtil::CheckPing(std::shared_ptr<bool> result, double pingTimeout) {
    using Clock = std::chrono::steady_clock;
    engine::Ping ping(m_testIP, _probePort);
    const Clock::time_point start = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    while (!ping.isDone() && elapsed() < pingTimeout) co_await engine::NextFrame{};
    *result = ping.isDone() && ping.time() >= 0;
}

}  // namespace game
