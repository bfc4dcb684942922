#pragma once
// Small shapes emitted by bursts and at a rate, each living a while with its own speed, size,
// spin and a colour that fades from a start to an end colour. Particles move in world space (left
// behind as the emitter moves) or in the emitter's local space (carried along). Systems advance in
// the animation phase on game time (or real time) with a seedable random sequence, so a run
// replays identically. A system keeps room for its most particles from its first play on and
// draws through kept buffers: one that plays every frame allocates nothing per frame.
#include <cstdint>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

class ParticleSystem : public Drawable {
public:
    enum class SimulationSpace { Local, World };
    struct Burst {
        float time = 0;  // seconds into the cycle
        int count = 1;
    };
    // Ranges are (min, max); a value is drawn uniformly between them for each particle.
    struct Settings {
        float duration = 1;    // seconds of one emission cycle
        bool looping = false;  // start a new cycle at the end of one
        bool playOnAwake = false;
        Vec2 lifetime{1, 1};         // seconds
        Vec2 startSpeed{1, 1};       // units per second
        Vec2 startSize{0.2f, 0.2f};  // units (width and height of the shape)
        Vec2 startRotation{0, 0};    // degrees
        Vec2 angularVelocity{0, 0};  // degrees per second
        Color startColor;            // colour at birth ...
        Color endColor;              // ... fading linearly to this at death
        float endSizeFactor = 1;     // size at death relative to birth
        Vec2 gravity{0, 0};          // units per second squared, in world axes
        float emissionRate = 0;      // particles per second while playing
        std::vector<Burst> bursts;
        float direction = 90;  // degrees, in the emitter's axes (90 = up)
        float spread = 360;    // degrees of the emission cone
        // World space only: the cone points along the emitter's z axis as the screen shows it,
        // in place of `direction` (an effect turned about y to stream left or right). An emitter
        // whose z axis points at the screen emits along `direction`.
        bool alongZ = false;
        Vec2 spawnBox{0, 0};   // particles start anywhere in this box around the origin
        SimulationSpace space = SimulationSpace::Local;
        ShapeKind shape = ShapeKind::Rectangle;  // Rectangle, Triangle or Circle
        int maxParticles = 1000;
        bool unscaledTime = false;  // advance on real time (keeps going while paused)
        std::uint32_t seed = 1;
    };
    struct Particle {
        Vec2 position;  // world or local, after the system's space
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;
        float angularVelocity = 0;
    };

    ParticleSystem() : Drawable(Pass::Particles) { SetSeed(settings_.seed); }
    explicit ParticleSystem(Settings settings, int sortingOrder = 0);
    ParticleSystem(const ParticleSystem& other);

    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }

    // Starts emitting from the start of a cycle; does nothing while already playing.
    void Play();
    // Stops emitting; with `clear` the living particles go too, else they live out their lives.
    void Stop(bool clear = false);
    // Removes every living particle.
    void Clear();
    // Emits `count` particles now.
    void Emit(int count);
    // Restarts the random sequence.
    void SetSeed(std::uint32_t seed);

    bool isPlaying() const { return playing_; }
    // Playing, or particles still alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return time_; }

    // Advances by `dt` seconds.
    void Simulate(float dt);
    // Advances every live system by its frame time (called by the renderer's animation phase).
    static void AdvanceAll();

    void Awake() override;
    void Draw(RenderContext& target, const Mat4& worldToPixels) override;

private:
    float Random01();
    float Range(const Vec2& range) { return range.x + (range.y - range.x) * Random01(); }
    void EmitOne();

    Settings settings_;
    std::vector<Particle> particles_;
    std::vector<Vec2> projected_;  // scratch for one particle's outline in pixels
    bool playing_ = false;
    float time_ = 0;
    float emitCarry_ = 0;
    std::size_t nextBurst_ = 0;
    std::uint64_t rng_ = 0;
};

}  // namespace engine
