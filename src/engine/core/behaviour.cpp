/*
 * Passes a behaviour's requests on to the engine: enabling and disabling to the World, sequences
 * to the scheduler.
 */
#include "engine/core/behaviour.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

Behaviour::~Behaviour() = default;

Transform& Behaviour::transform() const {
    return owner_->transform();
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored; without an active owner there is nothing to switch now.
    if (!owner_ || destroyed_ || !owner_->activeInHierarchy()) return;
    World& w = Engine::Get().world();
    // live_ guards against enabling or disabling twice.
    if (enabled && !live_)
        w.Enable(*this);
    else if (!enabled && live_)
        w.Disable(*this);
}

SequenceHandle Behaviour::StartSequence(Sequence sequence) {
    if (!owner_ || !owner_->activeInHierarchy() || destroyed_) return {};  // inactive: not started
    return Engine::Get().scheduler().Start(std::move(sequence), this);
}

void Behaviour::StopSequence(SequenceHandle handle) {
    Engine::Get().scheduler().Stop(handle);
}

void Behaviour::StopAllSequences() {
    // Finds sequences by the owner pointer that StartSequence handed over.
    Engine::Get().scheduler().StopOwnedBy(this);
}

}  // namespace engine
