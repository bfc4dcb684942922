#pragma once
// Runs timed sequences: resumes each when its wait is over, in start order.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/sequence.h"

namespace engine {

class Scheduler {
public:
    ~Scheduler();

    // Takes the coroutine, runs its first step and keeps it until it ends or is stopped.
    SequenceHandle Start(Sequence sequence, Behaviour* owner);
    void Stop(SequenceHandle handle);
    void StopOwnedBy(const Behaviour* owner);
    void StopAll();
    bool IsRunning(SequenceHandle handle) const;
    std::size_t size() const { return byId_.size(); }

    // Frame phases: game/real-time and next-frame waits; end-of-frame waits.
    void ResumeFrame();
    void ResumeEndOfFrame();

private:
    struct Entry {
        std::uint64_t id;
        Sequence::Handle h;
        Behaviour* owner;
        bool stopped = false;
        bool running = false;
    };
    bool Ready(const Entry& e, bool endOfFrame) const;
    void Resume(Entry& e);
    void Finish(Entry& e);
    void Collect();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<std::uint64_t, Entry*> byId_;
    std::uint64_t nextId_ = 0;
    int depth_ = 0;
};

}  // namespace engine
