/*
 * Packs the state of the registered parts into one byte buffer and puts it back. Restore first
 * indexes the records by part address without changing anything, then sets the clocks, restores
 * the parts phase by phase and rebuilds the physics world. The address is a part's identity, so a
 * snapshot has meaning only within the running process.
 */
#include "game/state/play_state.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"

namespace game {

void PlayState::Register(engine::SnapshotPart& part, Phase phase) {
    Entry entry{&part, phase, {}};
    // The part is captured during this call, so whatever its CaptureState reads must be set up
    // before it registers.
    engine::SnapshotWriter out(entry.initial);
    part.CaptureState(out);
    parts_.push_back(std::move(entry));
}

void PlayState::Unregister(engine::SnapshotPart& part) {
    std::erase_if(parts_, [&part](const Entry& e) { return e.part == &part; });
}

// Layout: the clocks, the number of parts, then each part as its address, its size and its bytes.
PlayState::Snapshot PlayState::Capture() {
    Snapshot snapshot;
    snapshot.bytes.reserve(16 * 1024);
    engine::SnapshotWriter out(snapshot.bytes);
    out.Put(engine::Engine::Get().clocks());
    out.Put(parts_.size());
    for (const Entry& e : parts_) {
        out.Put(e.part);
        // The size is known only after the part has written itself, so a zero holds its place and
        // is overwritten below. An offset is kept instead of a pointer because the buffer may move
        // as it grows.
        const std::size_t sizeAt = snapshot.bytes.size();
        out.Put(std::size_t{0});
        const std::size_t start = snapshot.bytes.size();
        e.part->CaptureState(out);
        const std::size_t size = snapshot.bytes.size() - start;
        std::copy_n(reinterpret_cast<const std::byte*>(&size), sizeof(size),
                    snapshot.bytes.begin() + static_cast<std::ptrdiff_t>(sizeAt));
    }
    return snapshot;
}

void PlayState::Settle() {
    engine::Engine::Get().Use<engine::Physics>().Rebuild();
}

bool PlayState::Restore(const Snapshot& snapshot) {
    engine::SnapshotReader in(snapshot.bytes.data(), snapshot.bytes.size());
    const auto clocks = in.Get<engine::Engine::ClockState>();
    const auto count = in.Get<std::size_t>();
    struct Span {
        const std::byte* data;
        std::size_t size;
    };
    std::unordered_map<const engine::SnapshotPart*, Span> spans;
    spans.reserve(count);
    const std::byte* base = snapshot.bytes.data();
    // Follows the reader's position by hand, so each span can point straight into the snapshot's
    // bytes.
    std::size_t at = sizeof(clocks) + sizeof(count);
    for (std::size_t i = 0; i < count && !in.failed(); ++i) {
        const auto* part = in.Get<const engine::SnapshotPart*>();
        const auto size = in.Get<std::size_t>();
        at += sizeof(part) + sizeof(size);
        if (in.failed() || size > snapshot.bytes.size() - at) return false;
        spans[part] = {base + at, size};
        in.Skip(size);
        at += size;
    }
    if (in.failed()) return false;
    engine::Engine::Get().SetClocks(clocks);
    // Switching sections on may create parts: they are new, and need nothing back.
    const std::size_t n = parts_.size();
    for (const Phase phase : {Phase::Switches, Phase::Values})
        for (std::size_t i = 0; i < n && i < parts_.size(); ++i) {
            // Not to be used after RestoreState: a part that registers during that call may make
            // the list reallocate.
            const Entry& e = parts_[i];
            if (e.phase != phase) continue;
            const auto found = spans.find(e.part);
            const Span span =
                found != spans.end() ? found->second : Span{e.initial.data(), e.initial.size()};
            engine::SnapshotReader part(span.data, span.size);
            e.part->RestoreState(part);
            if (part.failed())
                engine::Log::Warning("a part of the play state could not be restored");
        }
    Settle();
    return true;
}

}  // namespace game
