#include "engine/core/engine.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/core/motion_interpolation.h"
#include "engine/core/quit_signal.h"
#ifdef __EMSCRIPTEN__
#include "engine/core/browser_page.h"
#endif

namespace engine {

void Time::Reset() {
    delta_ = unscaledDelta_ = time_ = unscaledTime_ = fixedTime_ = 0;
    sceneStart_ = fixedSceneStart_ = 0;
    frameCount_ = 0;
    timeScale_ = 1;
    inFixedStep_ = false;
    targetFrameRate_ = 60;
    frameRateFixed_ = false;
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    // Throwing here leaves current_ pointing at the first engine, because no destructor runs for
    // an object whose constructor threw.
    if (current_) throw std::logic_error("only one Engine may exist at a time");
    current_ = this;
    Time::Reset();
    if (options_.frameRate > 0) {
        Time::targetFrameRate_ = options_.frameRate;
        Time::frameRateFixed_ = true;
    }
    MotionInterpolation::Reset();
    scheduler_ = std::make_unique<Scheduler>();
    world_ = std::make_unique<World>();
}

Engine::~Engine() {
    scheduler_->StopAll();
    world_->Clear();
    // Modules go last-created first: later modules may use earlier ones.
    while (!modules_.empty()) modules_.pop_back();
    scheduler_.reset();
    world_.reset();
    // Cleared last, so that code run by the teardown above can still call Engine::Get().
    current_ = nullptr;
}

Engine& Engine::Get() {
    if (!current_) throw std::logic_error("no Engine exists");
    return *current_;
}

// Module hooks are walked by index: a hook may create a module (Use<M>), which appends to the
// list; the new module takes part in the rest of that walk.
void Engine::OnSceneUnloaded() {
    // The new scene's clocks start now, its physics steps too: how long the scene before ran
    // (a loading screen waiting for the network) never shifts the steps of the next one.
    // Two thirds of a step stand accumulated, so the scene's first frame takes a step (the phase
    // the recorded runs were made at).
    // The physics clock is set to stand that far behind the frame clock, as it does within a
    // scene: a wait begun in a physics step (a crash's) and ended by the frame clock then ends on
    // the same frame whatever phase the scene before left behind.
    fixedAccumulator_ = kSceneStartAccumulated;
    Time::fixedTime_ = Time::time_ - fixedAccumulator_;
    Time::sceneStart_ = Time::time_;
    Time::fixedSceneStart_ = Time::fixedTime_;
    for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnSceneUnloaded();
}

void Engine::Frame(double realDt) {
#ifdef __EMSCRIPTEN__
    BrowserPage::FrameBegins();
#endif
    Time::frameCount_++;
    Time::unscaledDelta_ = realDt;
    Time::unscaledTime_ += realDt;
    const double scaled = std::min(realDt, Time::kMaximumDeltaTime) * Time::timeScale_;
    Time::delta_ = scaled;
    Time::time_ += scaled;

    phase_ = FramePhase::Input;
    for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->PollInput();

    phase_ = FramePhase::Physics;
    world_->RunPendingStarts();
    fixedAccumulator_ += scaled;
    // A small tolerance keeps 0.02 s steps from drifting a frame late through rounding.
    while (fixedAccumulator_ >= Time::kFixedDeltaTime - 1e-9) {
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        Time::fixedTime_ += Time::kFixedDeltaTime;
        MotionInterpolation::BeforeStep();
        Time::inFixedStep_ = true;
        world_->FixedUpdate();
        for (std::size_t i = 0; i < modules_.size(); ++i)
            modules_[i]->StepPhysics(static_cast<float>(Time::kFixedDeltaTime));
        Time::inFixedStep_ = false;
        world_->RunPendingStarts();
    }
    MotionInterpolation::AfterSteps(fixedAccumulator_ / Time::kFixedDeltaTime);

    phase_ = FramePhase::Update;
    world_->RunPendingStarts();
    world_->Update();
    phase_ = FramePhase::Sequences;
    scheduler_->ResumeFrame();
    phase_ = FramePhase::Animations;
    for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->UpdateAnimations();
    phase_ = FramePhase::LateUpdate;
    world_->LateUpdate();
    phase_ = FramePhase::Render;
    for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->Render();
    phase_ = FramePhase::EndOfFrame;
    scheduler_->ResumeEndOfFrame();
    phase_ = FramePhase::Cleanup;
    world_->FlushDestroys();
    scenes_.FlushLoad();
    // A quit signal (SIGTERM, SIGINT) ends the run between frames, so everything saved so far
    // is written when the modules go.
    if (QuitSignal::Received() != 0) quit_ = true;
    phase_ = FramePhase::Idle;
#ifdef __EMSCRIPTEN__
    BrowserPage::FrameEnds();
    // A run at a fixed frame (a scripted run) goes as fast as it can, but gives the page its
    // turn after each frame: to show it, answer its fetches and pass on its lines.
    if (options_.frameRate > 0) BrowserPage::AwaitTurn();
#endif
}

Engine::ClockState Engine::clocks() const {
    return {Time::time_, Time::fixedTime_, fixedAccumulator_, MotionInterpolation::fraction()};
}

void Engine::SetClocks(const ClockState& clocks) {
    Time::time_ = clocks.time;
    Time::fixedTime_ = clocks.fixedTime;
    fixedAccumulator_ = clocks.fixedAccumulator;
    MotionInterpolation::AfterSteps(clocks.interpolationFraction);
}

void Engine::RunFrames(int n, double dt) {
    for (int i = 0; i < n && !quit_; ++i) Frame(dt);
}

void Engine::RunRealtime() {
#ifdef __EMSCRIPTEN__
    // In the browser the display's animation frames pace the loop: a frame at once, then one at
    // each animation frame.
    double dt = Time::targetFrameDuration(), last = 0;
    for (bool first = true; !quit_; first = false) {
        Frame(dt);
        const double now = BrowserPage::AwaitAnimationFrame();
        dt = first ? Time::targetFrameDuration() : now - last;
        last = now;
    }
#else
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!quit_) {
        const auto frameStart = Clock::now();
        const double dt = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        Frame(dt);
        const bool paced = std::any_of(modules_.begin(), modules_.end(),
                                       [](const auto& m) { return m->PacesFrames(); });
        const int fps = Time::targetFrameRate();
        if (fps > 0 && !paced) {
            const auto budget = std::chrono::duration<double>(1.0 / fps);
            const auto spent = Clock::now() - frameStart;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
#endif
}

}  // namespace engine
