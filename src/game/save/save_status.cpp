/*
 * Turns the state of the engine's save files into sentences for the player, asking afresh on each
 * call and keeping nothing of its own.
 */
#include "game/save/save_status.h"

#include "engine/core/engine.h"
#include "engine/storage/storage.h"

namespace game {

namespace {

engine::SaveFiles& Files() {
    return engine::Engine::Get().Use<engine::Storage>().files();
}

// Why saves do not reach the disk now, or empty.
std::string NotSaving() {
    engine::SaveFiles& files = Files();
    std::string why = files.savingOff();
    return why.empty() ? files.failingWrite() : why;
}

}  // namespace

// A failure to save outranks a damaged file set aside, and of several such files the last in the
// list is named.
std::optional<std::string> SaveStatus::ProblemForPlayer() {
    if (const std::string why = NotSaving(); !why.empty())
        return "Progress is not being saved: " + why;
    const std::vector<std::filesystem::path> aside = Files().setAside();
    if (!aside.empty())
        return "A damaged save was kept as " + aside.back().filename().string() +
               "; what it held starts afresh";
    return std::nullopt;
}

std::uint64_t SaveStatus::Changes() {
    return Files().statusChanges();
}

std::optional<std::string> SaveStatus::ProgressNotKept() {
    engine::SaveFiles& files = Files();
    // Flushing comes first, so that a failure in this last write can be named below.
    if (files.Flush()) return std::nullopt;
    const std::string why = NotSaving();
    return why.empty() ? "a write did not reach the disk" : why;
}

}  // namespace game
