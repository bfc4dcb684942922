/*
 * Advances animations kept in reusable slots, which handles address by index and serial. Once a
 * frame UpdateAnimations steps standalone tweens through Advance and sequences through
 * AdvanceSequence; both end up in Evaluate, which reads the start value once and then writes
 * blended values. Kill only marks a slot. Collect empties it later, when depth_ is 0, because
 * callbacks may kill, make or complete animations while a slot is still in use.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace engine {

namespace {

int Components(TweenValueKind kind) {
    switch (kind) {
        case TweenValueKind::Float:
            return 1;
        case TweenValueKind::Vec2:
            return 2;
        case TweenValueKind::Vec3:
            return 3;
        case TweenValueKind::Color:
        case TweenValueKind::Quat:
            return 4;
    }
    return 4;
}

// Offset fraction of a punch at eased progress x: 2 * vibrato + 1 half-swings of shrinking size,
// the backward ones scaled by the elasticity; 0 at both ends.
float PunchShape(float x, int vibrato, float elasticity) {
    if (x <= 0 || x >= 1) return 0;
    // With vibrato 1 and elasticity 0.5 there are 3 lobes. At x = 0.5 the phase is 1.5, so k = 1,
    // the amplitude is (1 - 1/3) * -0.5 = -0.33 and the sine is 1.
    const int lobes = 2 * vibrato + 1;
    const float phase = x * static_cast<float>(lobes);
    const int k = std::min(static_cast<int>(phase), lobes - 1);
    float amplitude = 1 - static_cast<float>(k) / static_cast<float>(lobes);
    if (k % 2 == 1) amplitude *= -elasticity;
    return amplitude * std::sin(std::numbers::pi_v<float> * (phase - static_cast<float>(k)));
}

}  // namespace

Tweens::Tweens() {
    current_ = this;
}

Tweens::~Tweens() {
    // A later instance may have taken the pointer over, in which case it must stay.
    if (current_ == this) current_ = nullptr;
}

Tweens& Tweens::Get() {
    return Engine::Get().Use<Tweens>();
}

std::uint32_t Tweens::Allocate() {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // Pre-increment keeps 0 out of use, as 0 marks a free slot. The counter is static, so a stale
    // handle cannot match a reused slot, even in another instance.
    slots_[index].serial = ++nextSerial_;
    active_.push_back(index);
    return index;
}

Tween Tweens::Create(TweenValueKind kind, const TweenTarget& target,
                     std::unique_ptr<TweenAccessor> accessor, TweenValue end, float duration) {
    const std::uint32_t index = Allocate();
    Slot& s = slots_[index];
    s.kind = kind;
    s.owner = target;
    s.accessor = std::move(accessor);
    s.end = end;
    s.duration = std::max(0.0f, duration);
    return Tween(TweenId{index, s.serial});
}

TweenSequence Tweens::Sequence() {
    const std::uint32_t index = Allocate();
    slots_[index].isSequence = true;
    return TweenSequence(TweenId{index, slots_[index].serial});
}

Tweens::Slot* Tweens::Find(TweenId id) {
    if (!id || id.index >= slots_.size()) return nullptr;
    Slot& s = slots_[id.index];
    return s.serial == id.serial && !s.killed ? &s : nullptr;
}

const Tweens::Slot* Tweens::Find(TweenId id) const {
    return const_cast<Tweens*>(this)->Find(id);
}

Tweens::Slot* Tweens::SequenceSlot(TweenId id) {
    Slot* s = current_ ? current_->Find(id) : nullptr;
    return s && s->isSequence ? s : nullptr;
}

bool Tweens::Live(std::uint32_t index, std::uint64_t serial) const {
    const Slot& s = slots_[index];
    return s.serial == serial && !s.killed;
}

std::size_t Tweens::activeCount() const {
    return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), [&](auto i) {
        const Slot& s = slots_[i];
        return s.serial != 0 && !s.killed && !s.nested;
    }));
}

void Tweens::UpdateAnimations() {
    Collect();
    const double gameDt = Time::deltaTime();
    const double realDt = Time::unscaledDeltaTime();
    ++depth_;
    // Tweens made by callbacks during this pass are appended past `n` and start next frame.
    const std::size_t n = active_.size();
    // Goes by index because a callback that makes a tween can reallocate active_. The raised
    // depth_ keeps the listed slots from being freed and reused meanwhile.
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t index = active_[i];
        const Slot& s = slots_[index];
        if (s.serial == 0 || s.killed || s.nested || s.paused) continue;
        const double dt = s.realTime ? realDt : gameDt;
        if (s.isSequence)
            AdvanceSequence(index, dt);
        else
            Advance(index, dt);
    }
    --depth_;
    Collect();
}

void Tweens::Collect() {
    if (depth_ > 0) return;
    std::erase_if(active_, [&](std::uint32_t i) {
        const Slot& s = slots_[i];
        return s.serial == 0 || s.killed || s.nested;
    });
    for (std::uint32_t i : graveyard_) {
        // Destroys the accessor and the callbacks. Waiting until now means a callback that kills
        // its own animation does not destroy the closure it is running in.
        slots_[i] = Slot{};
        free_.push_back(i);
    }
    graveyard_.clear();
}

void Tweens::Advance(std::uint32_t index, double dt) {
    Slot& s = slots_[index];
    s.elapsed += dt;
    switch (Evaluate(s, s.elapsed)) {
        case Progress::Dead:
            Kill(index);
            break;
        case Progress::Finished:
            Finish(index);
            break;
        default:
            break;
    }
}

// The order matters: the start value is captured on the first call past the delay, so changes made
// to the property during the delay count.
Tweens::Progress Tweens::Evaluate(Slot& s, double time) {
    const double t = time - s.delay;
    if (t < 0) return Progress::Waiting;
    if (!s.owner.alive()) return Progress::Dead;
    if (!s.started) Capture(s);
    bool finished = false;
    float progress = 1;
    if (s.duration <= 0) {
        finished = true;  // a zero-length tween ends at once, even when set to loop
    } else if (s.loops >= 0 && t >= static_cast<double>(s.duration) * std::max(1, s.loops)) {
        finished = true;
    } else {
        // With duration 0.5 and 4 loops the end is at 2.0; t = 1.2 leaves 0.2 of a run, so
        // progress is 0.4. Loops of 0 count as 1.
        progress = static_cast<float>(std::fmod(t, static_cast<double>(s.duration)) / s.duration);
    }
    s.accessor->Set(Blend(s, Curve(s, progress)));
    return finished ? Progress::Finished : Progress::Running;
}

// Runs once per tween. Later loops reuse the captured start and goal, so a relative tween from 2
// by 3 goes from 2 to 5 each time instead of creeping onwards.
void Tweens::Capture(Slot& s) {
    s.start = s.accessor->Get();
    s.goal = s.end;
    s.started = true;
    if (s.punch) return;  // `end` is the punch offset
    const int n = Components(s.kind);
    if (s.relative) {
        if (s.kind == TweenValueKind::Quat) {
            using Q = TweenValueTraits<Quat>;
            s.goal = Q::To(Q::From(s.start) * Q::From(s.end));
        } else {
            for (int c = 0; c < n; ++c) s.goal.v[c] = s.start.v[c] + s.end.v[c];
        }
    } else if (s.wrapDegrees) {
        // The remainder lies within -180 to 180: from 350 to 10 the difference of -340 becomes 20,
        // so the goal is 370.
        for (int c = 0; c < n; ++c)
            s.goal.v[c] = s.start.v[c] + std::remainder(s.goal.v[c] - s.start.v[c], 360.0f);
    }
}

float Tweens::Curve(const Slot& s, float progress) const {
    const float e = EvaluateEase(s.ease, progress);
    return s.punch ? PunchShape(e, s.vibrato, s.elasticity) : e;
}

TweenValue Tweens::Blend(const Slot& s, float f) const {
    if (s.kind == TweenValueKind::Quat) {
        if (f == 0) return s.start;
        if (f == 1) return s.goal;
        using Q = TweenValueTraits<Quat>;
        return Q::To(glm::slerp(Q::From(s.start), Q::From(s.goal), f));
    }
    TweenValue out;
    const int n = Components(s.kind);
    // A punch goal is an offset: start 1, goal 0.2 and f = 0.5 give 1.1.
    for (int c = 0; c < n; ++c)
        out.v[c] = s.punch ? s.start.v[c] + s.goal.v[c] * f
                           : s.start.v[c] * (1 - f) + s.goal.v[c] * f;  // exact at 0 and 1
    return out;
}

void Tweens::AdvanceSequence(std::uint32_t index, double dt) {
    Slot& s = slots_[index];
    s.started = true;  // from now on it takes no more items
    s.elapsed += dt;
    // Each pass covers one run, so a long frame can cross several: with length 1 and elapsed 2.2,
    // items run to 1, restart, run to 1 again, restart and run to 0.2. A zero length finishes at
    // once, as subtracting it would never use up the time.
    for (;;) {
        const double t = s.elapsed - s.delay;
        if (t < 0) return;
        const double length = s.duration;
        if (!RunItems(index, std::min(t, length))) return;
        if (t < length) return;
        ++s.loopsDone;
        if ((s.loops >= 0 && s.loopsDone >= std::max(1, s.loops)) || length <= 0) {
            Finish(index);
            return;
        }
        s.elapsed -= length;
        RestartItems(s);
    }
}

bool Tweens::RunItems(std::uint32_t index, double time) {
    const std::uint64_t serial = slots_[index].serial;
    auto stillRunning = [&] { return Live(index, serial) && !slots_[index].paused; };
    // Items cannot be added once the sequence plays, so the list does not move under us.
    std::vector<Item>& items = slots_[index].items;
    for (Item& item : items) {
        if (item.done) continue;
        if (time < item.at) break;  // sorted by time: the rest start later
        // Set before callbacks run: a Rewind from one clears these flags, and setting this
        // afterwards would undo that. A tween still waiting or running gets it cleared below.
        item.done = true;
        if (item.childSerial == 0) {
            if (item.callback) item.callback();
            if (!stillRunning()) return false;
            continue;
        }
        Slot& child = slots_[item.child];
        if (child.serial != item.childSerial || child.killed) continue;
        const Progress p = Evaluate(child, time - item.at);
        if (p == Progress::Waiting || p == Progress::Running) {
            item.done = false;
        } else if (p == Progress::Finished && child.onComplete) {
            child.onComplete();  // runs on every run of the sequence
            if (!stillRunning()) return false;
        }
    }
    return true;
}

void Tweens::RestartItems(Slot& s) {
    // Back to front, so the earliest item's start value is the one left showing.
    for (auto it = s.items.rbegin(); it != s.items.rend(); ++it) {
        it->done = false;
        if (it->childSerial == 0) continue;
        Slot& child = slots_[it->child];
        // A tween that has not started holds zeros as its start value, and writing them would
        // overwrite the property.
        if (child.serial == it->childSerial && !child.killed && child.started &&
            child.owner.alive())
            child.accessor->Set(child.start);
    }
}

void Tweens::Finish(std::uint32_t index) {
    Slot& s = slots_[index];
    const std::uint64_t serial = s.serial;
    // The callback runs while the tween still counts as active, so it may Rewind it.
    if (s.onComplete) {
        // Moved out so it cannot run twice. The `finishing` flag makes a Complete from inside the
        // callback kill the animation instead of coming back here.
        auto callback = std::move(s.onComplete);
        s.onComplete = nullptr;
        s.finishing = true;
        ++depth_;
        callback();
        --depth_;
    }
    if (Live(index, serial)) Kill(index);
}

// Jumps to the end without waiting for the delay or remaining loops. A punch lands on its start
// value, as its shape is 0 at progress 1.
void Tweens::Complete(std::uint32_t index) {
    Slot& s = slots_[index];
    if (s.finishing) {
        Kill(index);
        return;
    }
    if (s.isSequence) {
        // RunItems takes a paused sequence as stopped and would quit after the first callback.
        s.paused = false;
        ++depth_;
        const bool running = RunItems(index, s.duration);
        --depth_;
        if (!running) return;
    } else {
        if (!s.owner.alive()) {
            Kill(index);
            return;
        }
        if (!s.started) Capture(s);
        s.accessor->Set(Blend(s, Curve(s, 1)));
    }
    Finish(index);
}

// Leaves the animation paused at time 0, so its delay counts again. A start value already captured
// is kept, not read anew.
void Tweens::Rewind(std::uint32_t index) {
    Slot& s = slots_[index];
    if (s.isSequence) {
        RestartItems(s);
        s.loopsDone = 0;
    } else if (s.started && s.owner.alive()) {
        s.accessor->Set(s.start);
    }
    s.elapsed = 0;
    s.paused = true;
}

void Tweens::Kill(std::uint32_t index) {
    Slot& s = slots_[index];
    // Keeps an index from entering the graveyard twice, which would put it in free_ twice and hand
    // one slot to two animations.
    if (s.serial == 0 || s.killed) return;
    s.killed = true;
    graveyard_.push_back(index);
    for (const Item& item : s.items)
        if (item.childSerial != 0 && Live(item.child, item.childSerial)) Kill(item.child);
}

void Tweens::KillAll() {
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].serial != 0 && !slots_[i].killed) Kill(i);
}

int Tweens::KillTweensOf(const TweenTarget& target, bool complete) {
    int count = 0;
    // The bound is fixed first, so tweens made by completion callbacks are left alone. Owners
    // match by address: passing an object does not match tweens made on its transform.
    for (std::size_t i = 0, n = active_.size(); i < n; ++i) {
        const std::uint32_t index = active_[i];
        const Slot& s = slots_[index];
        if (s.serial == 0 || s.killed || s.nested || s.isSequence || s.owner.id() != target.id())
            continue;
        ++count;
        if (complete)
            Complete(index);
        else
            Kill(index);
    }
    return count;
}

// upper_bound places the item behind those of equal time, which keeps the order of adding. The
// length is the latest end: an item at 0.5 spanning 1 makes it at least 1.5.
void Tweens::AddItem(Slot& seq, Item item, float span) {
    auto at = std::upper_bound(seq.items.begin(), seq.items.end(), item.at,
                               [](float t, const Item& other) { return t < other.at; });
    seq.duration = std::max(seq.duration, item.at + span);
    seq.items.insert(at, std::move(item));
}

// `started` is set by the first AdvanceSequence, even while the delay still runs. RunItems relies
// on the refusal, since it holds references into the list during callbacks.
bool Tweens::AcceptsItems(const Slot& seq) const {
    if (seq.started) Log::Warning("tween sequence: items added after it started are ignored");
    return !seq.started;
}

}  // namespace engine
