#pragma once
// The tweening facility: animations of any float, Vec2, Vec3, Color or Quat property through a
// getter/setter pair, with eases, delays, restarting loops, game or real time, completion
// callbacks, rewind, stop one / stop all, and sequences. The frame loop advances every running
// animation once per frame, after sequences have been resumed and before LateUpdate.
//
//   auto& tweens = engine::Tweens::Get();
//   tweens.To(image, &Image::color, &Image::setColor, Color(0, 0, 0, 0), 0.25f)
//       .SetLoops(4).OnComplete([] { ... });
//
// Every animation is bound to a target (a behaviour, an object or a transform); when the
// target is destroyed the animation ends quietly, without its completion callback.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/module.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_accessor.h"
#include "engine/tween/tween_sequence.h"
#include "engine/tween/tween_target.h"
#include "engine/tween/tween_value.h"

namespace engine {

class Transform;

// How an Euler rotation tween reaches its end angles: along the shortest turn per axis, or
// through exactly the given angles (so 0 -> -360 is one full turn). A relative rotation always
// turns by exactly the given offset.
enum class RotateMode { Shortest, Beyond360 };

class Tweens : public Module {
public:
    Tweens();
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // The module of the running engine (created on first use).
    static Tweens& Get();

    // Animates a property from its value when the tween starts to `end` over `duration`
    // seconds. `getter` and `setter` are member functions of `target` (`&Image::color`,
    // `&Image::setColor`) or callables taking no argument / the value; they are called only
    // while the target lives.
    template <TweenableValue V, class T, class G, class S>
    Tween To(T& target, G getter, S setter, V end, float duration);
    // One component (0 = x, 1 = y, 2 = z) of a Vec2 or Vec3 property.
    template <class T, class G, class S>
    Tween ToAxis(T& target, G getter, S setter, int axis, float end, float duration);
    // The alpha of a Color property.
    template <class T, class G, class S>
    Tween FadeAlpha(T& target, G getter, S setter, float alpha, float duration);
    // Goes out by `punch` from the start value and back, `vibrato` extra swings per run
    // (0 = out once and back), `elasticity` 0..1 the size of the swings past the start value.
    template <class T, class G, class S>
    Tween Punch(T& target, G getter, S setter, Vec3 punch, float duration, int vibrato = 0,
                float elasticity = 0);

    // Transform conveniences (world and local position, scale, rotation).
    Tween Move(Transform& t, Vec3 end, float duration);
    Tween MoveX(Transform& t, float end, float duration);
    Tween MoveY(Transform& t, float end, float duration);
    Tween LocalMove(Transform& t, Vec3 end, float duration);
    Tween LocalMoveX(Transform& t, float end, float duration);
    Tween LocalMoveY(Transform& t, float end, float duration);
    Tween Scale(Transform& t, Vec3 end, float duration);
    Tween PunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 0,
                     float elasticity = 0);
    // Euler angles in degrees (world / local).
    Tween Rotate(Transform& t, Vec3 endDegrees, float duration,
                 RotateMode mode = RotateMode::Shortest);
    Tween LocalRotate(Transform& t, Vec3 endDegrees, float duration,
                      RotateMode mode = RotateMode::Shortest);
    // Only the z angle (the 2D turn), world / local.
    Tween RotateZ(Transform& t, float endDegrees, float duration,
                  RotateMode mode = RotateMode::Shortest);
    Tween LocalRotateZ(Transform& t, float endDegrees, float duration,
                       RotateMode mode = RotateMode::Shortest);
    // Full rotation by quaternion (shortest arc), world / local.
    Tween RotateQuat(Transform& t, Quat end, float duration);
    Tween LocalRotateQuat(Transform& t, Quat end, float duration);

    // An empty sequence, playing from this frame's animation phase.
    TweenSequence Sequence();

    // Stops every animation without completing it (no callbacks run).
    void KillAll();
    // Stops the tweens made on this target (not those inside sequences); returns how many.
    int KillTweensOf(const TweenTarget& target, bool complete = false);

    // Animations and sequences running on their own (not counting those inside sequences).
    std::size_t activeCount() const;

    void UpdateAnimations() override;

private:
    friend class TweenHandle;
    friend class Tween;
    friend class TweenSequence;

    enum class Progress { Waiting, Running, Finished, Dead };

    struct Item {
        float at = 0;
        std::uint32_t child = 0;        // slot of the tween (callback items: unused)
        std::uint64_t childSerial = 0;  // 0 = a callback item
        std::function<void()> callback;
        bool done = false;
    };

    struct Slot {
        std::uint64_t serial = 0;  // 0 = free
        bool killed = false;
        bool isSequence = false;
        bool nested = false;  // driven by a sequence
        bool paused = false;
        bool realTime = false;
        bool relative = false;
        bool started = false;  // start value captured
        bool wrapDegrees = false;
        bool punch = false;
        bool finishing = false;  // its completion callback is running
        TweenValueKind kind = TweenValueKind::Float;
        Ease ease = Ease::OutQuad;
        int loops = 1;
        int loopsDone = 0;  // sequences
        int vibrato = 0;
        float elasticity = 0;
        float duration = 0;
        float delay = 0;
        double elapsed = 0;
        TweenValue start, end, goal;  // goal = the end value resolved at the start
        TweenTarget owner;
        std::unique_ptr<TweenAccessor> accessor;
        std::function<void()> onComplete;
        std::vector<Item> items;  // sequences, sorted by `at`
    };

    Tween Create(TweenValueKind kind, const TweenTarget& target,
                 std::unique_ptr<TweenAccessor> accessor, TweenValue end, float duration);
    Tween RotateEuler(Transform& t, Vec3 end, float duration, RotateMode mode, bool local);
    Tween RotateEulerZ(Transform& t, float end, float duration, RotateMode mode, bool local);
    std::uint32_t Allocate();

    // Handle look-up: the live slot of `id`, or nullptr.
    Slot* Find(TweenId id);
    const Slot* Find(TweenId id) const;
    static Tweens* Current() { return current_; }
    // Applies `change` to the slot of a tween that may still be configured: live, not a
    // sequence, not yet placed in one.
    template <class F>
    static void Configure(TweenId id, F&& change);
    // The live slot of a sequence handle, or nullptr.
    static Slot* SequenceSlot(TweenId id);
    bool Live(std::uint32_t index, std::uint64_t serial) const;

    void Advance(std::uint32_t index, double dt);
    void AdvanceSequence(std::uint32_t index, double dt);
    // Brings a tween to `time` seconds after its own start (delay included).
    Progress Evaluate(Slot& s, double time);
    void Capture(Slot& s);
    TweenValue Blend(const Slot& s, float f) const;
    float Curve(const Slot& s, float progress) const;
    // Runs the items of one run of a sequence up to `time`; false if the sequence was stopped
    // by one of its callbacks.
    bool RunItems(std::uint32_t index, double time);
    void RestartItems(Slot& s);
    void Finish(std::uint32_t index);
    void Complete(std::uint32_t index);
    void Rewind(std::uint32_t index);
    void Kill(std::uint32_t index);
    void AddItem(Slot& seq, Item item, float span);
    bool AcceptsItems(const Slot& seq) const;
    void Collect();

    static inline Tweens* current_ = nullptr;
    static inline std::uint64_t nextSerial_ = 0;
    std::deque<Slot> slots_;  // stable addresses while callbacks add tweens
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> active_;  // slots running on their own, in creation order
    std::vector<std::uint32_t> graveyard_;
    int depth_ = 0;  // >0 while callbacks may be running: slots are not released then
};

// ---- templates ----

template <class F>
void Tweens::Configure(TweenId id, F&& change) {
    Slot* s = current_ ? current_->Find(id) : nullptr;
    if (!s || s->isSequence) return;
    if (s->nested) {
        Log::Warning("tween: configure a tween before adding it to a sequence");
        return;
    }
    change(*s);
}

template <TweenableValue V, class T, class G, class S>
Tween Tweens::To(T& target, G getter, S setter, V end, float duration) {
    using Value = std::remove_cvref_t<V>;
    auto accessor = std::make_unique<tween_detail::Accessor<Value, T, G, S>>(
        &target, std::move(getter), std::move(setter));
    return Create(TweenValueTraits<Value>::kind, TweenTarget(target), std::move(accessor),
                  TweenValueTraits<Value>::To(end), duration);
}

template <class T, class G, class S>
Tween Tweens::ToAxis(T& target, G getter, S setter, int axis, float end, float duration) {
    auto accessor = std::make_unique<tween_detail::AxisAccessor<T, G, S>>(
        &target, std::move(getter), std::move(setter), axis);
    return Create(TweenValueKind::Float, TweenTarget(target), std::move(accessor),
                  TweenValueTraits<float>::To(end), duration);
}

template <class T, class G, class S>
Tween Tweens::FadeAlpha(T& target, G getter, S setter, float alpha, float duration) {
    auto accessor = std::make_unique<tween_detail::AlphaAccessor<T, G, S>>(
        &target, std::move(getter), std::move(setter));
    return Create(TweenValueKind::Float, TweenTarget(target), std::move(accessor),
                  TweenValueTraits<float>::To(alpha), duration);
}

template <class T, class G, class S>
Tween Tweens::Punch(T& target, G getter, S setter, Vec3 punch, float duration, int vibrato,
                    float elasticity) {
    auto accessor = std::make_unique<tween_detail::Accessor<Vec3, T, G, S>>(
        &target, std::move(getter), std::move(setter));
    Tween t = Create(TweenValueKind::Vec3, TweenTarget(target), std::move(accessor),
                     TweenValueTraits<Vec3>::To(punch), duration);
    Slot& s = slots_[t.id().index];
    s.punch = true;
    s.vibrato = vibrato < 0 ? 0 : vibrato;
    s.elasticity = elasticity < 0 ? 0 : (elasticity > 1 ? 1 : elasticity);
    return t;
}

}  // namespace engine
