#include "app/formrun_solve/branch_search.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/subscription.h"
#include "engine/input/input_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/screen.h"
#include "game/characters/active_character_manager.h"
#include "game/characters/character_collision_detection.h"
#include "game/level/move_platform.h"
#include "game/progress/coin_manager.h"
#include "game/progress/list_of_coins_in_level.h"
#include "game/services/in_app_review_model.h"
#include "game/services/in_app_review_presenter.h"
#include "game/state/level_manager.h"

namespace formrun {

namespace {

using Frame = std::uint64_t;
using Clock = std::chrono::steady_clock;
using Shared = BranchSearch::Shared;
constexpr int kFound = BranchSearch::kFound, kNone = BranchSearch::kNone,
              kOutOfTime = BranchSearch::kOutOfTime;

enum class Outcome { Playing, Crashed, Won, CoinLeftBehind };

// A coin this far behind the character can no longer be reached.
constexpr float kCoinBehind = 3.0f;

// `v` rounded to 1/`scale` into the hash `h`.
std::uint64_t Mix(std::uint64_t h, double v, double scale = 100) {
    const auto q = static_cast<std::int64_t>(std::llround(v * scale));
    h ^= static_cast<std::uint64_t>(q) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// Plays the level of the process's game a frame at a time with a scripted finger.
class Player {
public:
    Player(const SolveOptions& options, const SolveStrategy& strategy, Shared& shared,
           Clock::time_point deadline, std::filesystem::path scriptFile)
        : _options(options),
          _strategy(strategy),
          _shared(shared),
          _deadline(deadline),
          _scriptFile(std::move(scriptFile)),
          _frameSeconds(engine::Time::targetFrameDuration()),
          _subscriptions{
              {game::CharacterCollisionDetection::OnCrashDecided, [this] { _crashed = true; }},
              {game::CharacterCollisionDetection::OnEnteredCheckpoint, [this] { _won = true; }}} {}

    // Searches from the frame played last, whose run with the finger left alone fails at
    // `failure` (0: not known yet); an exit code above.
    int Search(Frame failure = 0) {
        if (Clock::now() >= _deadline) return kOutOfTime;
        if (!_shared.FirstTime(StateHash())) return kNone;
        // Branch points beyond count that all fail at one frame: what dooms them came earlier.
        if (failure != 0 && !_shared.FailureStillOpen(failure, _strategy.sameFailureLimit))
            return kNone;
        _shared.states.fetch_add(1, std::memory_order_relaxed);
        if (failure == 0)
            if (const int probe = InCopy([&] { return Probe(); }, &failure); probe != kNone)
                return probe;
        for (Frame f = _shared.furthest.load(); f < failure;)
            if (_shared.furthest.compare_exchange_weak(f, failure)) break;
        // Every change of the window, first each one's own run without a further change (a win
        // ends the search); then they are searched on, those whose run got furthest first.
        const std::vector<Frame> frames = ChangeFrames(failure);
        std::vector<std::pair<Frame, Frame>> tries;  // failure of its run, frame of the change
        int found = kNone;
        InCopies(
            frames, [&](Frame at) { return Change(at) ? Probe() : kNone; },
            [&](Frame at, int code, Frame reached) {
                if (code != kNone) found = code;
                if (reached > at) tries.emplace_back(reached, at);
            });
        if (found != kNone) return found;
        if (Clock::now() >= _deadline) return kOutOfTime;
        std::stable_sort(tries.begin(), tries.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [reachedFrame, atFrame] : tries) {
            // Lambdas take no structured bindings (before C++20 compilers, clang 14 among them).
            const Frame reached = reachedFrame, at = atFrame;
            const int tried = InCopy([&] { return Change(at) ? Search(reached) : kNone; });
            if (tried != kNone) return tried;
        }
        return kNone;
    }

private:
    // The frames a change is tried at, latest first: every one (every second for the ship, whose
    // flight changes smoothly) in the last third of the window before the failure, every second
    // one in the rest of the window, then every fourth up to the strategy's reach; never at or
    // before the branch point's own frame.
    std::vector<Frame> ChangeFrames(Frame failure) const {
        const Frame first = _frame + 1;
        const Frame reach =
            static_cast<Frame>(std::max(_strategy.reachFrames, _options.windowFrames));
        const Frame earliest = failure > first + reach ? failure - reach : first;
        const Frame window = static_cast<Frame>(_options.windowFrames);
        const Frame step = Ship() ? 2 : 1;
        std::vector<Frame> frames;
        for (Frame at = failure; at > earliest;) {
            const Frame back = failure - at;
            const Frame next = back < window / 3 ? step : back < window ? 2 * step : 4 * step;
            if (at < earliest + next) break;
            at -= next;
            frames.push_back(at);
        }
        return frames;
    }

    static bool Ship() {
        const auto* characters = game::ActiveCharacterManager::Instance();
        return characters && characters->GetActiveCharacter() == game::Character::Ship;
    }

    // Plays on with the finger as it is; kFound (and the script written) on a win, else kNone
    // with the failing frame. Every play state it meets counts as met: a change that comes back
    // to one of them (a tap in the air, say) changed nothing, and what follows it is searched
    // from the branch point already.
    int Probe() {
        for (;;) {
            switch (Step()) {
                case Outcome::Playing:
                    _shared.FirstTime(StateHash());
                    continue;
                case Outcome::Won:
                    return WriteScript() ? kFound : kNone;
                case Outcome::Crashed:
                case Outcome::CoinLeftBehind:
                    return kNone;
            }
        }
    }

    // Plays on unchanged up to frame `at` and changes the finger there: a tap, or for the ship
    // a press or a release. False when the run ended before the change was made.
    bool Change(Frame at) {
        while (_frame + 1 < at)
            if (Step() != Outcome::Playing) return false;
        const bool ship = Ship();
        Touch(!_down);
        if (!ship && _down) {
            for (int i = 0; i < _options.tapFrames; ++i)
                if (Step() != Outcome::Playing) return false;
            Touch(false);
        }
        return true;
    }

    // The finger goes down or up before the next frame.
    void Touch(bool down) {
        _down = down;
        game::TouchScript::Event event;
        event.action = down ? game::TouchScript::Action::Down : game::TouchScript::Action::Up;
        event.time = static_cast<double>(_frame + 1) * _frameSeconds;
        _script.events.push_back(event);
        engine::Engine::Get().Use<engine::InputSystem>().Inject(
            {down ? engine::PointerEvent::Kind::Down : engine::PointerEvent::Kind::Up,
             event.InputPosition(engine::Screen::windowWidth(), engine::Screen::windowHeight())});
    }

    Outcome Step() {
        ++_frame;
        engine::Engine::Get().Frame(_frameSeconds);
        if (const game::InAppReviewModel* review = game::InAppReviewModel::Instance())
            if (game::InAppReviewPresenter* dialogs = review->presenter()) dialogs->HideDialogs();
        if (_crashed) return Outcome::Crashed;
        if (_won)
            return !_options.allCoins || CoinsTaken() ? Outcome::Won : Outcome::CoinLeftBehind;
        if (_frame >= _options.maxFrames) return Outcome::Crashed;
        if (_options.allCoins && CoinLeftBehind()) return Outcome::CoinLeftBehind;
        return Outcome::Playing;
    }

    static bool CoinsTaken() {
        const auto* coins = game::ListOfCoinsInLevel::Instance();
        if (!coins) return true;
        for (int i = 0; i < game::ListOfCoinsInLevel::kCoinCount; ++i)
            if (coins->Coin(i) && !coins->CoinStatus(i)) return false;
        return true;
    }

    static float CharacterX() {
        const auto* characters = game::ActiveCharacterManager::Instance();
        const engine::GameObject* o =
            characters ? characters->GetActiveCharacterInstance() : nullptr;
        return o ? o->transform().position().x : 0;
    }

    static bool CoinLeftBehind() {
        const auto* coins = game::ListOfCoinsInLevel::Instance();
        if (!coins) return false;
        // Mirrored, the level comes from the other side and moves the other way.
        const auto* level = game::LevelManager::Instance();
        const float ahead =
            level && level->GetLevelState() == game::LevelState::Mirrored ? -1.0f : 1.0f;
        const float x = CharacterX();
        for (int i = 0; i < game::ListOfCoinsInLevel::kCoinCount; ++i)
            if (const game::CoinManager* coin = coins->Coin(i);
                coin && !coins->CoinStatus(i) &&
                (coin->gameObject().transform().position().x - x) * ahead < -kCoinBehind)
                return true;
        return false;
    }

    std::uint64_t StateHash() const {
        std::uint64_t h = _down ? 1 : 2;
        const auto* characters = game::ActiveCharacterManager::Instance();
        const engine::GameObject* o =
            characters ? characters->GetActiveCharacterInstance() : nullptr;
        if (characters) h = Mix(h, static_cast<int>(characters->GetActiveCharacter()));
        if (o) {
            // The ship flies on smoothly from wherever it is: states a fifth of a unit apart
            // (and its tilt two degrees apart) fly alike, and only one of them is searched.
            const bool ship = Ship();
            const double scale = ship ? 5 : 100;
            const engine::Vec3 p = o->transform().position();
            h = Mix(Mix(h, p.x), p.y, scale);
            if (const auto* body = o->GetComponent<engine::Rigidbody2D>())
                h = Mix(Mix(Mix(Mix(h, body->velocity().x), body->velocity().y, scale),
                            body->rotation(), ship ? 0.5 : 100),
                        body->gravityScale());
        }
        if (const auto* platform = game::MovePlatform::Instance())
            h = Mix(Mix(h, platform->transform().position().x), platform->Speed());
        if (const auto* level = game::LevelManager::Instance())
            h = Mix(h, static_cast<int>(level->GetLevelState()));
        if (const auto* coins = game::ListOfCoinsInLevel::Instance())
            for (int i = 0; i < game::ListOfCoinsInLevel::kCoinCount; ++i)
                h = Mix(h, coins->CoinStatus(i));
        return h;
    }

    bool WriteScript() const {
        std::ofstream out(_scriptFile);
        out << _script.Text();
        return static_cast<bool>(out.flush());
    }

    // Runs `job` in a forked copy of the process and returns its exit code; the copy may hand
    // back one frame number through `frame`.
    template <class Job>
    int InCopy(Job job, Frame* frame = nullptr) {
        int pipeEnds[2] = {-1, -1};
        if (frame && ::pipe(pipeEnds) != 0) return kOutOfTime;
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid < 0) return kOutOfTime;
        if (pid == 0) {
            int code = kNone;
            try {
                code = job();
            } catch (...) {
            }
            if (frame) {
                [[maybe_unused]] const auto written = ::write(pipeEnds[1], &_frame, sizeof _frame);
            }
            ::_exit(code);
        }
        if (frame) ::close(pipeEnds[1]);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (frame) {
            if (::read(pipeEnds[0], frame, sizeof *frame) != sizeof *frame) *frame = _frame + 1;
            ::close(pipeEnds[0]);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : kOutOfTime;
    }

    // Runs `job` for each of `frames` in forked copies, a few at a time, and hands each exit
    // code and frame handed back to `done` in the order of `frames`.
    template <class Job, class Done>
    void InCopies(const std::vector<Frame>& frames, Job job, Done done) {
        struct Running {
            pid_t pid;
            int fd;
        };
        std::vector<Running> running;
        auto finish = [&](std::size_t i) {
            Frame reached = _frame;
            if (::read(running[i].fd, &reached, sizeof reached) != sizeof reached) reached = _frame;
            ::close(running[i].fd);
            int status = 0;
            while (::waitpid(running[i].pid, &status, 0) < 0 && errno == EINTR) {
            }
            done(frames[i], WIFEXITED(status) ? WEXITSTATUS(status) : kOutOfTime, reached);
        };
        std::size_t finished = 0;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            for (; i - finished >= _options.parallel; ++finished)
                if (running[finished].pid > 0) finish(finished);
            int ends[2] = {-1, -1};
            if (::pipe(ends) != 0) {
                done(frames[i], kOutOfTime, _frame);
                running.push_back({-1, -1});
                continue;
            }
            std::fflush(nullptr);
            const pid_t pid = ::fork();
            if (pid < 0) {
                ::close(ends[0]);
                ::close(ends[1]);
                done(frames[i], kOutOfTime, _frame);
                running.push_back({-1, -1});
                continue;
            }
            if (pid == 0) {
                ::close(ends[0]);
                int code = kNone;
                try {
                    code = job(frames[i]);
                } catch (...) {
                }
                [[maybe_unused]] const auto written = ::write(ends[1], &_frame, sizeof _frame);
                ::_exit(code);
            }
            ::close(ends[1]);
            running.push_back({pid, ends[0]});
        }
        for (; finished < frames.size(); ++finished)
            if (running[finished].pid > 0) finish(finished);
    }

    const SolveOptions& _options;
    const SolveStrategy& _strategy;
    Shared& _shared;
    Clock::time_point _deadline;
    std::filesystem::path _scriptFile;
    double _frameSeconds;
    Frame _frame = 0;  // frames played since the level loaded
    bool _down = false;
    bool _crashed = false, _won = false;
    game::TouchScript _script;
    const engine::Subscription _subscriptions[2];
};

}  // namespace

int BranchSearch::Run(const SolveOptions& options, const SolveStrategy& strategy, Shared& shared,
                      Clock::time_point deadline, const std::filesystem::path& scriptFile) {
    return Player(options, strategy, shared, deadline, scriptFile).Search();
}

}  // namespace formrun
