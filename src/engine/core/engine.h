#pragma once
// The engine context: one per process (tests create one per test). Owns the world, the
// scheduler, the scenes and the modules, and runs the frame loop:
//
//   input -> physics steps (FixedUpdate, step, contacts; repeated for the accumulated game time)
//   -> Start of new behaviours -> Update -> sequences -> animations -> LateUpdate -> render
//   -> end-of-frame sequences -> destroys and scene loads
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/module.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

enum class FramePhase {
    Idle,
    Input,
    Physics,
    Update,
    Sequences,
    Animations,
    LateUpdate,
    Render,
    EndOfFrame,
    Cleanup
};

struct EngineOptions {
    bool headless = true;  // no window, no sound device
    int width = 1280;      // window / offscreen size in pixels
    int height = 720;
    std::string title = "Formrun";
    std::string dataDir;        // persistent data folder; empty = the platform default
    bool readOnlyData = false;  // the run only reads the data folder (tools that inspect saves)
    // Frames per second fixed for the whole run (a headless run's frame length), whatever the
    // game asks for; 0 leaves the rate to the game.
    int frameRate = 0;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static Engine* TryGet() { return current_; }

    const EngineOptions& options() const { return options_; }
    World& world() { return *world_; }
    Scheduler& scheduler() { return *scheduler_; }
    SceneManager& scenes() { return scenes_; }
    FramePhase phase() const { return phase_; }

    // The module of type M, created on first use. The engine owns it.
    template <class M>
    M& Use();
    // The module of type M if it has been created.
    template <class M>
    M* Find() const;

    // Runs one frame that took `realDt` seconds of real time.
    void Frame(double realDt);
    // Runs `n` frames of a fixed 1/60 s (headless play).
    void RunFrames(int n, double dt = 1.0 / 60.0);
    // Runs frames at the target frame rate on the real clock until Quit().
    void RunRealtime();
    void Quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // The game clocks and the physics step's phase: taken between frames and set back, so that a
    // run brought back to an earlier moment steps and times everything as it did then.
    struct ClockState {
        double time = 0;
        double fixedTime = 0;
        double fixedAccumulator = 0;
        float interpolationFraction = 1;
    };
    ClockState clocks() const;
    void SetClocks(const ClockState& clocks);

    void OnSceneUnloaded();

private:
    static inline Engine* current_ = nullptr;
    EngineOptions options_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<World> world_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<Module>> modules_;
    std::unordered_map<std::type_index, Module*> byType_;
    static constexpr double kSceneStartAccumulated = Time::kFixedDeltaTime * 2 / 3;
    double fixedAccumulator_ = 0;
    FramePhase phase_ = FramePhase::Idle;
    bool quit_ = false;
};

template <class M>
M& Engine::Use() {
    if (M* m = Find<M>()) return *m;
    auto owned = std::make_unique<M>();
    M& ref = *owned;
    byType_[typeid(M)] = owned.get();
    modules_.push_back(std::move(owned));
    return ref;
}

template <class M>
M* Engine::Find() const {
    auto it = byType_.find(typeid(M));
    return it == byType_.end() ? nullptr : static_cast<M*>(it->second);
}

}  // namespace engine
