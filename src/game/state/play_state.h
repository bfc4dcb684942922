#pragma once
// The play state of the level scene as one value: every behaviour whose state changes during
// play registers itself when it is created and contributes its part, and the engine adds its
// clocks. Restoring sets every part back in registration order, so a part restored later may
// rely on the ones before it (the sections are on before their portals are set).
#include <cstddef>
#include <vector>

#include "engine/core/snapshot.h"

namespace game {

class PlayState {
public:
    struct Snapshot {
        std::vector<std::byte> bytes;
        std::size_t size() const { return bytes.size(); }
    };

    // A part is registered from its creation to its destruction. Its state at registration is
    // kept: a part created after a snapshot was taken goes back to it when that snapshot is
    // restored.
    // Parts that switch objects on and off (the sections, the characters) come back first, in
    // the first phase: the hooks of what they switch may change other parts, which are set
    // after them.
    enum class Phase { Switches, Values };
    static void Register(engine::SnapshotPart& part, Phase phase = Phase::Values);
    static void Unregister(engine::SnapshotPart& part);
    static std::size_t partCount() { return parts_.size(); }

    static Snapshot Capture();
    // The run goes on from here as it will when a snapshot of this moment is restored: the
    // physics world is built afresh, with no memory of the steps before (Physics::Rebuild).
    static void Settle();
    // False (and nothing changed) when the snapshot is not one of this scene's.
    static bool Restore(const Snapshot& snapshot);

private:
    struct Entry {
        engine::SnapshotPart* part;
        Phase phase;
        std::vector<std::byte> initial;
    };
    static inline std::vector<Entry> parts_;
};

// A part's registration, held as a member: registered from the creation step, removed with its
// owner. A copy (a cloned prefab) starts unregistered.
class PlayStateRegistration {
public:
    PlayStateRegistration() = default;
    PlayStateRegistration(const PlayStateRegistration&) {}
    PlayStateRegistration& operator=(const PlayStateRegistration&) = delete;
    ~PlayStateRegistration() {
        if (_part) PlayState::Unregister(*_part);
    }
    void Register(engine::SnapshotPart& part, PlayState::Phase phase = PlayState::Phase::Values) {
        if (_part) return;
        _part = &part;
        PlayState::Register(part, phase);
    }

private:
    engine::SnapshotPart* _part = nullptr;
};

}  // namespace game
