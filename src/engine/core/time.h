#pragma once
// The clocks. Game time advances by real time times the global time scale; real time always
// advances. During a physics step, deltaTime() is the fixed step and time() the physics clock.
#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr double kFixedDeltaTime = 0.02;
    // Longest frame counted as game time, so a stall does not tunnel the simulation.
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

    static float deltaTime() { return static_cast<float>(inFixedStep_ ? kFixedDeltaTime : delta_); }
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDelta_); }
    static float fixedDeltaTime() { return static_cast<float>(kFixedDeltaTime); }
    static double time() { return inFixedStep_ ? fixedTime_ : time_; }
    static double unscaledTime() { return unscaledTime_; }
    static double fixedTime() { return fixedTime_; }
    // Game time since the active scene loaded (the physics clock's during a physics step): a
    // scene's motion never depends on how long the scenes before it ran.
    static double timeSinceLevelLoad() {
        return inFixedStep_ ? fixedTime_ - fixedSceneStart_ : time_ - sceneStart_;
    }
    static std::uint64_t frameCount() { return frameCount_; }
    static float timeScale() { return timeScale_; }
    static void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static bool inFixedStep() { return inFixedStep_; }

    // Frames per second the window loop aims at; headless runs step frames of exactly
    // 1 / targetFrameRate() (60 unless set). A rate the run fixed (EngineOptions::frameRate) is
    // not changed by the game's requests.
    static int targetFrameRate() { return targetFrameRate_; }
    static void setTargetFrameRate(int fps) {
        if (!frameRateFixed_) targetFrameRate_ = fps;
    }
    static double targetFrameDuration() {
        return 1.0 / (targetFrameRate_ > 0 ? targetFrameRate_ : 60);
    }

private:
    friend class Engine;
    static void Reset();

    static inline double delta_ = 0, unscaledDelta_ = 0, time_ = 0, unscaledTime_ = 0;
    static inline double fixedTime_ = 0;
    static inline double sceneStart_ = 0, fixedSceneStart_ = 0;
    static inline std::uint64_t frameCount_ = 0;
    static inline float timeScale_ = 1;
    static inline bool inFixedStep_ = false;
    static inline int targetFrameRate_ = 60;
    static inline bool frameRateFixed_ = false;
};

}  // namespace engine
