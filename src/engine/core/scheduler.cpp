/*
 * Resumes coroutines when their waits are over. An await_transform overload records the wait in
 * the promise, and the two frame passes resume the entries that Ready accepts; waits on another
 * sequence are instead woken by Finish when that one ends. Ended or stopped entries are first only
 * marked, and Collect destroys them once depth_ is back to 0, so no coroutine frame goes away
 * beneath a step still on the stack.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

// ---- promise ----

Sequence SequencePromise::get_return_object() {
    return Sequence(Sequence::Handle::from_promise(*this));
}

namespace {
// An end-of-frame wait begun in the end-of-frame phase counts from the next frame: in frame 10 it
// stores 11. Otherwise a sequence started during that pass, being appended to the list, would be
// resumed again by the same pass.
std::uint64_t WaitFrame(bool endOfFrame) {
    const Engine* e = Engine::TryGet();
    const bool inEof = e && e->phase() == FramePhase::EndOfFrame;
    return Time::frameCount() + (endOfFrame && inEof ? 1 : 0);
}
}  // namespace

SequencePromise::Awaiter SequencePromise::await_transform(WaitForSeconds w) {
    wait = WaitKind::GameTime;
    until = Time::time() + w.seconds;
    frame = WaitFrame(false);
    return {false};
}
SequencePromise::Awaiter SequencePromise::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::RealTime;
    until = Time::unscaledTime() + w.seconds;
    frame = WaitFrame(false);
    return {false};
}
SequencePromise::Awaiter SequencePromise::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    frame = WaitFrame(false);
    return {false};
}
SequencePromise::Awaiter SequencePromise::await_transform(EndOfFrame) {
    wait = WaitKind::EndOfFrame;
    frame = WaitFrame(true);
    return {false};
}
SequencePromise::Awaiter SequencePromise::await_transform(SequenceHandle other) {
    if (!Engine::Get().scheduler().IsRunning(other)) return {true};
    wait = WaitKind::Sequence;
    waitOn = other.id;
    return {false};
}
// Start runs the nested sequence's first step here. If that already ends it, the empty handle (id
// 0, which no entry has) makes the awaiter ready and the outer coroutine goes on without
// suspending.
SequencePromise::Awaiter SequencePromise::await_transform(Sequence&& nested) {
    return await_transform(Engine::Get().scheduler().Start(std::move(nested), owner));
}

// ---- scheduler ----

Scheduler::~Scheduler() {
    // Destroyed without Finish, so no waiting sequence is woken during teardown.
    for (auto& e : entries_)
        if (e->h) e->h.destroy();
}

SequenceHandle Scheduler::Start(Sequence sequence, Behaviour* owner) {
    auto entry = std::make_unique<Entry>(Entry{++nextId_, sequence.Release(), owner});
    if (!entry->h) return {};
    entry->h.promise().owner = owner;
    Entry& e = *entry;
    byId_[e.id] = &e;
    entries_.push_back(std::move(entry));
    // Copied first, because Resume may finish the entry and free it.
    const std::uint64_t id = e.id;
    Resume(e);
    return IsRunning({id}) ? SequenceHandle{id} : SequenceHandle{};
}

bool Scheduler::IsRunning(SequenceHandle handle) const {
    auto it = byId_.find(handle.id);
    return it != byId_.end() && !it->second->stopped;
}

void Scheduler::Stop(SequenceHandle handle) {
    auto it = byId_.find(handle.id);
    if (it == byId_.end() || it->second->stopped) return;
    Finish(*it->second);
}

void Scheduler::StopOwnedBy(const Behaviour* owner) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->owner == owner && !entries_[i]->stopped) Finish(*entries_[i]);
}

void Scheduler::StopAll() {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i]->stopped) Finish(*entries_[i]);
}

bool Scheduler::Ready(const Entry& e, bool endOfFrame) const {
    if (e.stopped || e.running) return false;
    const SequencePromise& p = e.h.promise();
    const std::uint64_t now = Time::frameCount();
    if (endOfFrame) return p.wait == WaitKind::EndOfFrame && p.frame <= now;
    switch (p.wait) {
        case WaitKind::GameTime:
            // The frame test makes even a wait of 0 seconds last until a later frame; the 1e-9
            // absorbs rounding in summed times, so 0.0999999999 ends a wait until 0.1.
            return p.frame < now && Time::time() >= p.until - 1e-9;
        case WaitKind::RealTime:
            return p.frame < now && Time::unscaledTime() >= p.until - 1e-9;
        case WaitKind::NextFrame:
            return p.frame < now;
        default:
            return false;
    }
}

void Scheduler::Resume(Entry& e) {
    ++depth_;
    e.running = true;
    e.h.promise().wait = WaitKind::None;
    e.h.resume();
    e.running = false;
    if (auto err = e.h.promise().error) {
        e.h.promise().error = nullptr;
        try {
            std::rethrow_exception(err);
        } catch (const std::exception& ex) {
            Log::Error("a timed sequence failed: {}", ex.what());
        } catch (...) {
            Log::Error("a timed sequence failed");
        }
        Finish(e);
    } else if (e.h.done() || e.stopped) {
        // Also reached when the step stopped its own sequence: Finish returned early then because
        // running was set, so this second call wakes the waiters.
        Finish(e);
    }
    --depth_;
    Collect();
}

void Scheduler::Finish(Entry& e) {
    const bool wasStopped = e.stopped;
    e.stopped = true;
    if (!wasStopped) byId_.erase(e.id);
    if (e.running) return;  // destroyed once it suspends
    // Sequences waiting on this one carry on at once.
    const std::uint64_t id = e.id;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& w = *entries_[i];
        if (!w.stopped && !w.running && w.h.promise().wait == WaitKind::Sequence &&
            w.h.promise().waitOn == id)
            Resume(w);
    }
}

void Scheduler::Collect() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
        if (!e->stopped || e->running) return false;
        e->h.destroy();
        return true;
    });
}

void Scheduler::ResumeFrame() {
    // Holds Collect back until the loop is over. Were entry 0 erased midway, entry 1 would move to
    // index 0 and be skipped.
    ++depth_;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (Ready(*entries_[i], false)) Resume(*entries_[i]);
    --depth_;
    Collect();
}

void Scheduler::ResumeEndOfFrame() {
    ++depth_;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (Ready(*entries_[i], true)) Resume(*entries_[i]);
    --depth_;
    Collect();
}

}  // namespace engine
