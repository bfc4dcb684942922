#pragma once
// An engine service driven by the frame loop (physics, tweens, input, audio, rendering). Each
// hook is called once per frame phase, in the order the modules were created.
namespace engine {

class Module {
public:
    virtual ~Module() = default;
    // Start of the frame: gather input events.
    virtual void PollInput() {}
    // After every FixedUpdate of one physics step: advance the simulation by `dt` game seconds
    // and report contacts.
    virtual void StepPhysics(float /*dt*/) {}
    // After sequences have been resumed: advance animations.
    virtual void UpdateAnimations() {}
    // After LateUpdate: draw the frame.
    virtual void Render() {}
    // After the scene's objects were destroyed for a scene load.
    virtual void OnSceneUnloaded() {}
    // Whether this module's frames already wait for the display (presents synced to its
    // refresh), so the real-time loop need not wait as well.
    virtual bool PacesFrames() const { return false; }
};

}  // namespace engine
