#pragma once
// Plays small fixture levels in the real level scene, headless, as a player would: load, touch
// the screen, step frames, read the result.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/engine_fixture.h"
#include "engine/input/input_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "game/characters/active_character_manager.h"
#include "game/characters/character_collision_detection.h"
#include "game/characters/cube_controller.h"
#include "game/flow/spawn_manager.h"
#include "game/level/move_platform.h"
#include "game/scenes/level_scene.h"
#include "game/state/game_manager.h"

namespace testing_support {

class LevelTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("formrun-level-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        crashId_ = game::CharacterCollisionDetection::OnCrashDecided.Add([this] { ++crashes; });
        winId_ = game::CharacterCollisionDetection::OnEnteredCheckpoint.Add([this] { ++wins; });
    }
    void TearDown() override {
        game::CharacterCollisionDetection::OnCrashDecided.Remove(crashId_);
        game::CharacterCollisionDetection::OnEnteredCheckpoint.Remove(winId_);
        EngineTest::TearDown();
        std::filesystem::remove_all(dir_);
    }

    // Writes `json` as a level file and builds the level scene around it (level 0 selected).
    void Load(const std::string& json) {
        const std::filesystem::path file = dir_ / "level.json";
        std::ofstream(file) << json;
        engine::GameObject::Create("GameManager").AddComponent<game::GameManager>();
        game::BuildLevelScene({file});
    }
    // A level of one section: flat ground from x -40 to 460 plus `objects` (entries, comma
    // separated) in section 0.
    static std::string Flat(const std::string& objects = "") {
        return R"({"version": 1, "objects": [
            {"prefab": "terrain", "position": [210, -7], "size": [500, 4]}],
            "sections": [{"objects": [)" +
               objects + "]}]}";
    }
    // The same with a ceiling whose underside is at y 7, and `levelObjects` (the end
    // checkpoint, say) in the level's own list.
    static std::string Tunnel(const std::string& objects = "",
                              const std::string& levelObjects = "") {
        return R"({"version": 1, "objects": [
            {"prefab": "terrain", "position": [210, -7], "size": [500, 4]},
            {"prefab": "terrain", "position": [210, 9], "size": [500, 4]})" +
               (levelObjects.empty() ? "" : ", " + levelObjects) + R"(],
            "sections": [{"objects": [)" +
               objects + "]}]}";
    }

    engine::GameObject& CubeObject() {
        return *game::ActiveCharacterManager::Instance()->GetActiveCharacterInstance();
    }
    game::Character ActiveForm() {
        return game::ActiveCharacterManager::Instance()->GetActiveCharacter();
    }
    // The object of a form by its name ("Cube", "Ship", "Ball", "UFO"), wherever it hangs.
    engine::GameObject& FormObject(const std::string& name) {
        for (const auto& root : engine::Engine::Get().world().roots()) {
            if (root->name() == name) return *root;
            if (engine::GameObject* o = root->FindDescendant(name)) return *o;
        }
        throw std::runtime_error("no form object " + name);
    }
    // Steps until the active form is `form`.
    bool FramesUntilForm(game::Character form, int limit = 300) {
        return FramesUntil([&] { return ActiveForm() == form; }, limit);
    }
    game::CubeController& Cube() { return *CubeObject().GetComponent<game::CubeController>(); }
    engine::Rigidbody2D& CubeBody() { return *CubeObject().GetComponent<engine::Rigidbody2D>(); }
    float CubeY() { return CubeObject().transform().position().y; }
    float RootX() { return game::MovePlatform::Instance()->transform().position().x; }
    float CameraY() { return engine::Camera::main()->transform().position().y; }
    game::SpawnManager& Spawn() { return *game::SpawnManager::Instance(); }

    void Finger(bool down) {
        engine().Use<engine::InputSystem>().Inject(
            {down ? engine::PointerEvent::Kind::Down : engine::PointerEvent::Kind::Up, {640, 240}});
    }
    // Steps frames until `done` holds (true) or `limit` frames passed (false).
    bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Plays the intro run to its end: the level starts moving.
    void PlayIntro() {
        ASSERT_TRUE(FramesUntil([this] { return !Spawn().IsFirstAttempt(); }, 300));
    }

    int crashes = 0;
    int wins = 0;

private:
    std::filesystem::path dir_;
    engine::Event<>::Id crashId_ = 0, winId_ = 0;
};

}  // namespace testing_support
