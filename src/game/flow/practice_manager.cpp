/*
 * Keeps a stack of snapshots during a practice run and puts the run back to the newest after a
 * crash. Requests from keys, buttons or the crash only set flags; LateUpdate acts on them, with a
 * due respawn ahead of everything else. Automatic snapshots wait in _pending until they have
 * outlived kConfirmAfter, whereas the player's go straight onto the list. Each checkpoint may have
 * a marker object in the level, which has to be destroyed along with it.
 */
#include "game/flow/practice_manager.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/active_character_manager.h"
#include "game/flow/game_won_lost_model.h"
#include "game/level/transition_activator.h"
#include "game/state/game_manager.h"
#include "game/state/input_manager.h"
#include "game/state/spawn_point.h"

namespace game {

namespace {

// Green marks automatic checkpoints and yellow the player's own.
constexpr engine::Color kMarkerColour{0.35f, 1, 0.55f, 0.85f};
constexpr engine::Color kPlacedMarkerColour{1, 0.9f, 0.3f, 0.9f};

bool Playing() {
    const GameManager* game = GameManager::Instance();
    const SpawnPoint* spawn = SpawnPoint::Instance();
    // The first attempt is excluded even while the game is running.
    return game && game->GetGameState() == GameState::Running && spawn && !spawn->IsFirstAttempt();
}

}  // namespace

void PracticeManager::Awake() {
    RegisterInstance(*this);
}

bool PracticeManager::Active() const {
    const GameManager* game = GameManager::Instance();
    return game && game->PracticeRun();
}

void PracticeManager::Clear() {
    // Goes through RemoveLastCheckpoint one by one, because emptying the vector alone would leave
    // the markers in the level.
    KeepCheckpoints(0);
    DropPending();
    _sinceCheckpoint = 0;
    _deaths = 0;
    _respawnDue = _placeRequested = false;
}

void PracticeManager::KeepCheckpoints(std::size_t count) {
    while (_checkpoints.size() > count) RemoveLastCheckpoint();
}

void PracticeManager::RemoveLastCheckpoint() {
    if (_checkpoints.empty()) return;
    // The marker can be null: Take makes none without a character and a platform.
    if (engine::GameObject* marker = _checkpoints.back().marker.get()) engine::Destroy(*marker);
    _checkpoints.pop_back();
}

void PracticeManager::DropPending() {
    if (_pending)
        if (engine::GameObject* marker = _pending->marker.get()) engine::Destroy(*marker);
    _pending.reset();
}

void PracticeManager::Died() {
    ++_deaths;
    // A checkpoint younger than 0.3 s may hold a state that was already doomed, and returning to
    // it would repeat the crash.
    DropPending();
    _placeRequested = false;
}

bool PracticeManager::MayTakePlaced() const {
    // The player's choice, but never where a trigger would be met twice or the wipe runs.
    const ActiveCharacterManager* characters = ActiveCharacterManager::Instance();
    const engine::GameObject* o = characters ? characters->GetActiveCharacterInstance() : nullptr;
    const auto* body = o ? o->GetComponent<engine::Rigidbody2D>() : nullptr;
    // A character without a rigid body counts as touching no trigger.
    return o && o->activeInHierarchy() && !(body && body->TouchesTrigger()) &&
           !(_transition && _transition->IsTransitioning());
}

bool PracticeManager::MayTakeAutomatic() const {
    const ActiveCharacterManager* characters = ActiveCharacterManager::Instance();
    const InputManager* input = InputManager::Instance();
    // A calm moment: standing safely, the finger lifted, no wipe on the screen.
    return characters && characters->ActiveStandsSafely() &&
           !(input && input->IsFingerPressedDown()) &&
           !(_transition && _transition->IsTransitioning());
}

PracticeManager::Checkpoint PracticeManager::Take(bool automatic) {
    // The snapshot is captured before the marker is added to the scene.
    Checkpoint c{PlayState::Capture(), 0, automatic, engine::Time::time(), {}};
    PlayState::Settle();
    const ActiveCharacterManager* characters = ActiveCharacterManager::Instance();
    const SpawnPoint* spawn = SpawnPoint::Instance();
    engine::GameObject* character = characters ? characters->GetActiveCharacterInstance() : nullptr;
    engine::GameObject* root = spawn ? spawn->Platform() : nullptr;
    if (character && root) {
        engine::GameObject& marker = root->CreateChild("Practice checkpoint");
        marker.transform().setPosition(character->transform().position());
        marker.AddComponent<engine::SpriteRenderer>(
            engine::ShapeKind::Triangle, engine::Vec2(0.5f, 0.7f),
            automatic ? kMarkerColour : kPlacedMarkerColour, 3);
        // The marker was placed in world space; read back relative to the platform, its x is a
        // place in the level that does not depend on where the platform is now.
        c.x = marker.transform().localPosition().x;
        c.marker = &marker;
    }
    return c;
}

void PracticeManager::Keep(Checkpoint checkpoint) {
    _checkpoints.push_back(std::move(checkpoint));
    // Listeners get a reference into the vector, which holds only until the list next changes.
    OnCheckpointKept.Raise(_checkpoints.back(), static_cast<int>(_checkpoints.size()) - 1);
}

void PracticeManager::RespawnNow() {
    _respawnDue = false;
    _placeRequested = false;
    DropPending();
    _sinceCheckpoint = 0;
    // The restored checkpoint stays on the list, so repeated deaths return to the same one. An
    // empty list or a failed restore starts the level again and reports -1; with three kept,
    // success reports 2.
    if (_checkpoints.empty() || !PlayState::Restore(_checkpoints.back().snapshot)) {
        if (_model) _model->ResetLevel();
        OnRespawned.Raise(-1);
        return;
    }
    if (_model) _model->ContinueFromCheckpoint();
    OnRespawned.Raise(static_cast<int>(_checkpoints.size()) - 1);
}

void PracticeManager::LateUpdate() {
    const bool active = Active();
    if (_label && _label->activeSelf() != active) _label->SetActive(active);
    if (!active) return;
    // Tested before Playing(), so a respawn goes through even when the game state is not Running.
    if (_respawnDue) {
        RespawnNow();
        return;
    }
    if (!Playing()) {
        _placeRequested = false;
        return;
    }
    const auto& input = engine::Engine::Get().Use<engine::InputSystem>();
    if (input.KeyPressed(engine::Key::Z)) _placeRequested = true;
    if (input.KeyPressed(engine::Key::X)) RemoveLastCheckpoint();
    const double dt = engine::Time::deltaTime();
    if (_pending) {
        _pendingFor += dt;
        // Summed frame times can land a hair under the limit; the small tolerance keeps that from
        // costing one more frame.
        if (_pendingFor >= kConfirmAfter - 1e-9) {
            Keep(std::move(*_pending));
            _pending.reset();
        }
    }
    _sinceCheckpoint += dt;
    // A request that is not allowed yet stays set and is tried again each frame until it succeeds,
    // the player dies or play stops.
    if (_placeRequested && MayTakePlaced()) {
        _placeRequested = false;
        _sinceCheckpoint = 0;
        Keep(Take(false));
    } else if (!_pending && _sinceCheckpoint >= kAutomaticEvery - 1e-9 && MayTakeAutomatic()) {
        _sinceCheckpoint = 0;
        _pending = Take(true);
        _pendingFor = 0;
    }
}

}  // namespace game
