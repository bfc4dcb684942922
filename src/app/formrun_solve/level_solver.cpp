#include "app/formrun_solve/level_solver.h"

#include <fmt/format.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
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

// What the copies of one search share: the count of branch points, the play states met and how
// often each frame was the failure of a branch point.
struct Shared {
    static constexpr std::size_t kSlots = std::size_t{1} << 22;
    static constexpr int kProbes = 64;
    static constexpr std::size_t kFrames = 60 * 600 + 1;
    std::atomic<std::uint64_t> states{0};
    std::atomic<std::uint64_t> furthest{0};  // the latest frame a failure came at
    std::atomic<std::uint64_t> seen[kSlots];
    std::atomic<std::uint32_t> failedAt[kFrames];

    // Counts one more branch point failing at `frame`; false once `limit` of them did.
    bool FailureStillOpen(std::uint64_t frame, std::uint32_t limit) {
        return frame >= kFrames || failedAt[frame].fetch_add(1, std::memory_order_relaxed) < limit;
    }

    // Whether `hash` is met for the first time. A full neighbourhood counts as new: the search
    // stays sound, it only repeats work.
    bool FirstTime(std::uint64_t hash) {
        hash |= 1;  // 0 marks an empty slot
        for (int i = 0; i < kProbes; ++i) {
            std::atomic<std::uint64_t>& slot =
                seen[(hash + static_cast<std::uint64_t>(i)) % kSlots];
            std::uint64_t expected = 0;
            if (slot.compare_exchange_strong(expected, hash)) return true;
            if (expected == hash) return false;
        }
        return true;
    }
};

// Exit codes of the search's copies.
constexpr int kFound = 0, kNone = 1, kOutOfTime = 3;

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
        for (const auto& [reached, at] : tries) {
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
        const Frame reach = static_cast<Frame>(_strategy.reachFrames);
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

// One strategy's search, in a copy of the process heading a process group of its own (its
// copies join it), so that the whole search can be ended at once.
struct Searcher {
    Shared* shared = nullptr;
    pid_t pid = -1;
    int code = -1;  // its exit code once it ended
    std::filesystem::path scriptFile;
};

void WriteProgress(int fd, const std::vector<Searcher>& searchers, Clock::time_point started) {
    if (fd < 0) return;
    std::uint64_t states = 0, furthest = 0;
    for (const Searcher& s : searchers) {
        states += s.shared->states.load();
        furthest = std::max(furthest, s.shared->furthest.load());
    }
    const std::string line = fmt::format(
        "{{\"event\":\"solve_progress\",\"states\":{},\"furthest_frame\":{},\"furthest_t\":{:.4f},"
        "\"seconds\":{:.2f}}}\n",
        states, furthest, static_cast<double>(furthest) * engine::Time::targetFrameDuration(),
        std::chrono::duration<double>(Clock::now() - started).count());
    [[maybe_unused]] const auto written = ::write(fd, line.data(), line.size());
}

// The slack given to copies to end after the deadline before they are ended by force (one stuck
// on a lock, say).
constexpr auto kGrace = std::chrono::seconds(5);

}  // namespace

SolveResult LevelSolver::Solve() {
    SolveResult result;
    result.found = SolveResult::Found::OutOfTime;
    const auto started = Clock::now();
    const auto deadline = started + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(_options.seconds));
    std::vector<Searcher> searchers(_options.strategies.size());
    auto endAll = [&searchers] {
        for (Searcher& s : searchers)
            if (s.pid > 0 && s.code < 0) {
                ::kill(-s.pid, SIGKILL);
                int status = 0;
                while (::waitpid(s.pid, &status, 0) < 0 && errno == EINTR) {
                }
                s.code = kOutOfTime;
            }
    };
    for (std::size_t i = 0; i < searchers.size(); ++i) {
        Searcher& s = searchers[i];
        void* memory = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE,
                              MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) break;
        s.shared = new (memory) Shared;
        s.scriptFile = _folder / fmt::format("script{}.txt", i);
        std::fflush(nullptr);
        s.pid = ::fork();
        if (s.pid == 0) {
            ::setpgid(0, 0);
            int code = kOutOfTime;
            try {
                Player player(_options, _options.strategies[i], *s.shared, deadline, s.scriptFile);
                code = player.Search();
            } catch (...) {
            }
            ::_exit(code);
        }
        if (s.pid < 0) break;
        ::setpgid(s.pid, s.pid);  // also here: the group must exist before a kill may need it
    }
    // Waits for the first script found, or for every strategy to end, writing progress.
    auto nextProgress = started;
    const Searcher* winner = nullptr;
    for (;;) {
        bool running = false;
        for (Searcher& s : searchers) {
            if (s.pid <= 0 || s.code >= 0) continue;
            int status = 0;
            const pid_t ended = ::waitpid(s.pid, &status, WNOHANG);
            if (ended == s.pid) {
                s.code = WIFEXITED(status) ? WEXITSTATUS(status) : kOutOfTime;
                ::kill(-s.pid, SIGKILL);  // copies of its own still running, if any
                if (s.code == kFound && !winner) winner = &s;
            } else {
                running = true;
            }
        }
        if (winner || !running) break;
        if (Clock::now() >= deadline + kGrace) break;
        if (Clock::now() >= nextProgress) {
            WriteProgress(_options.progressFd, searchers, started);
            nextProgress += std::chrono::seconds(1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    endAll();
    WriteProgress(_options.progressFd, searchers, started);
    for (const Searcher& s : searchers) {
        if (!s.shared) continue;
        result.states += s.shared->states.load();
        result.furthestFrame = std::max(result.furthestFrame, s.shared->furthest.load());
    }
    bool allNone = !searchers.empty();
    for (const Searcher& s : searchers) allNone = allNone && s.code == kNone;
    for (Searcher& s : searchers)
        if (s.shared) ::munmap(s.shared, sizeof(Shared));
    if (winner) {
        std::ifstream in(winner->scriptFile);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (game::TouchScript::Parse(text.str(), winner->scriptFile.string(), result.script, error))
            result.found = SolveResult::Found::Script;
        return result;
    }
    if (allNone) result.found = SolveResult::Found::None;
    return result;
}

}  // namespace formrun
