#pragma once
// A small level scene over a temporary data folder: the moving level root with a fixture level
// (end checkpoint 100 units right of the reference point, three coins), a runner standing where
// the character stands (a frozen body with the character's contact handling, so the coins and the
// checkpoint are touched by sliding the level as in play), the progress bar, the statistics
// recorder, the coin tracker, the background colour and the challenge behaviours. The end of an
// attempt is told to them in the order the death/win flow uses.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/challenges/challenges_loader.h"
#include "game/challenges/challenges_tracker.h"
#include "game/characters/character_collision_detection.h"
#include "game/flow/spawn_manager.h"
#include "game/level/background_color_changer.h"
#include "game/level/move_platform.h"
#include "game/progress/coin_manager.h"
#include "game/progress/coin_tracker.h"
#include "game/progress/level_progress.h"
#include "game/progress/level_stats_recorder.h"
#include "game/progress/list_of_coins_in_level.h"
#include "game/progress/platform_data_container.h"
#include "game/save/aes_encryption.h"
#include "game/save/game_data.h"
#include "game/save/save_fixture.h"
#include "game/save/save_system.h"
#include "game/state/game_manager.h"

namespace testing_support {

class ProgressTest : public SaveTest {
protected:
    // Coins 0 and 2 lie in the runner's path, coin 1 above it.
    static constexpr float kCoinX[3] = {20, 40, 60};
    static constexpr float kCoinY[3] = {0, 6, 0};
    static constexpr float kCheckpointX = 100;

    // The fixture level: the end checkpoint and three coins (or `levelObjects` instead).
    static std::string Level(bool withCoins = true, bool withCheckpoint = true) {
        std::string objects;
        if (withCheckpoint) objects += R"({"prefab": "end_checkpoint", "position": [100, 0]})";
        if (withCoins)
            objects += std::string(objects.empty() ? "" : ",") +
                       R"({"prefab": "coin_list", "position": [0, 0],
                           "coins": [[20, 0], [40, 6], [60, 0]]})";
        return R"({"version": 1, "objects": [)" + objects + R"(], "sections": [{"objects": []}]})";
    }

    // Builds the scene for level `levelIndex` of the shipped list (its name prefixes the keys),
    // with `look` as the level's colour steps. Call Frames(1) to run the first frame.
    void Build(const std::string& levelJson = Level(), int levelIndex = 0,
               game::LevelData look = DefaultLook()) {
        const std::filesystem::path file = levelFolder_.path() / "level.json";
        std::ofstream(file) << levelJson;
        game::GameData& data = game::GameData::Get();

        engine::GameObject& gm = engine::GameObject::Create("GameManager");
        gm.SetActive(false);
        game::GameManager& manager = gm.AddComponent<game::GameManager>();
        manager.SetLevels(data.levels);
        manager.SetLevelSelected(levelIndex);
        manager.SetLevelData(std::move(look));
        gm.SetActive(true);

        challengesData = data.challengesData;
        engine::GameObject& challenges = engine::GameObject::Create("Challenges");
        challenges.AddComponent<game::ChallengesLoader>(challengesData, data.levels);
        challenges.AddComponent<game::ChallengesTracker>(challengesData, data.levels);

        engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject.setTag("MainCamera");
        cameraObject.transform().setPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<engine::Camera>(7.0f, engine::Color(0, 0, 0, 1));

        engine::GameObject& platform = engine::GameObject::Create("Platform");
        platform.AddComponent<engine::Rigidbody2D>().setBodyType(
            engine::RigidbodyType2D::Kinematic);
        platform.AddComponent<game::MovePlatform>();
        platform.AddComponent<game::PlatformDataContainer>();

        engine::GameObject& marker = engine::GameObject::Create("SpawnPosition");
        game::SpawnManager::SceneReferences spawn;
        spawn.platform = &platform;
        spawn.levels = {file};
        spawn.spawnPosition = &marker.transform();
        spawn.mainCamera = camera;
        engine::GameObject::Create("SpawnManager")
            .AddComponent<game::SpawnManager>(std::move(spawn));

        // Where the character stands: the progress is measured from here.
        engine::GameObject& runner = engine::GameObject::Create("Runner");
        auto& body = runner.AddComponent<engine::Rigidbody2D>();
        body.setGravityScale(0);
        body.setConstraints(engine::RigidbodyConstraints2D::FreezeAll);
        runner.AddComponent<engine::BoxCollider2D>(engine::Vec2(1, 1));
        runner.AddComponent<game::CharacterCollisionDetection>();

        engine::GameObject& bar = engine::GameObject::Create("ProgressBar");
        bar.CreateChild("Fill");
        fill = &bar.child(0).AddComponent<engine::Image>();
        fill->setFillMethod(engine::Image::FillMethod::Horizontal);
        fill->setFillAmount(0);

        engine::GameObject& managers = engine::GameObject::Create("LevelManagers");
        recorder = &managers.AddComponent<game::LevelStatsRecorder>(data.levels);
        progress = &managers.AddComponent<game::LevelProgress>(game::LevelProgress::SceneRefs{
            &data.customizationData, &runner.transform(), fill, &bar,
            &game::CharacterCollisionDetection::OnEnteredCheckpoint});
        coinTracker = &managers.AddComponent<game::CoinTracker>();
        background =
            &managers.AddComponent<game::BackgroundColorChanger>(progress, camera, backgroundTiles);
    }

    // Three colours, steps at 30 and 60 percent.
    static game::LevelData DefaultLook() {
        game::LevelData look;
        look.backgroundColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
        look.progressPercentage = {0, 30, 60};
        look.lerpSpeed = 1.5f;
        return look;
    }

    // Puts the level `distance` units further towards the runner and runs `frames` frames (the
    // level root stands still otherwise: the moving platform is stopped until play starts).
    void SlideLevelTo(float distance, int frames = 1) {
        game::MovePlatform::Instance()->transform().setPosition({-distance, 0, 0});
        Frames(frames);
    }

    // What the death flow tells these behaviours when the character crashes ...
    void Crash() {
        progress->SaveLevelProgress(false);
        coinTracker->ResetCoins();
        game::MovePlatform::Instance()->StopMovingPlatform();
        recorder->RecordTempAttempts(1);
        recorder->RecordTotalAttempts(1);
    }
    // ... and the win, after the end checkpoint was reached ...
    void Win() {
        progress->SaveLevelProgress(true);
        recorder->RecordCollectedStars(coinTracker->CoinsCollected());
        recorder->RecordCompletedLevels();
        recorder->RecordTempAttempts(1);
        recorder->RecordTotalAttempts(1);
        game::MovePlatform::Instance()->StopMovingPlatform();
        if (coins()) coins()->SaveCoinStatuses();
    }
    // ... when the game-won menu opens ...
    void WonMenuOpens() { recorder->ResetDefault(); }
    // ... and at the restart.
    void Restart() {
        if (coins()) {
            coins()->ResetAllCoinsStatus(0);
            coins()->ResetAllCoinsBehavior();
        }
        progress->ResetDefault();
        coinTracker->ResetCoins();
        game::MovePlatform::Instance()->ResetPlatformPosition();
        background->ResetToDefaults();
        if (coins()) coins()->TryChangeCoinsBehavior();
    }
    // The runner touches the end checkpoint, then the win is told.
    void ReachCheckpointAndWin() {
        SlideLevelTo(kCheckpointX, 2);
        Win();
    }

    // The game started again over the same saves.
    void NextRun() { StartEngine(); }

    game::ListOfCoinsInLevel* coins() { return game::ListOfCoinsInLevel::Instance(); }
    game::CoinManager& Coin(int i) { return *coins()->Coin(i); }

    const std::string& LevelName() { return game::GameData::Get().levels.levelNames[0]; }
    static std::int32_t Saved(const std::string& key, game::KeyRole role) {
        return game::SaveSystem::LoadValueOr({key, role}, -1);
    }
    static bool Has(const std::string& key) { return game::SaveSystem::IsThisGameHasGameSave(key); }
    static void Store(const std::string& key, std::int32_t value, game::KeyRole role) {
        game::SaveSystem::SaveValue(value, {key, role});
    }
    // Stores a value whose cipher text differs from what the game writes for it (its digits
    // lead with zeros), so any rewrite by the game shows in the raw entry.
    void StoreZeroPadded(const std::string& key, const std::string& digits, game::KeyRole role) {
        prefs().SetString(key, *game::AESEncryption::AesEncrypt(digits, Key(role)));
        prefs().Save();
    }
    std::string Raw(const std::string& key) { return prefs().GetString(key).value_or(""); }
    int ChallengePercent(int index) const {
        return challengesData.challenges[static_cast<std::size_t>(index)].percentage;
    }

    game::ChallengesData challengesData;
    // Renderers of the scrolling background handed to the background colour (set before Build).
    std::vector<game::BackgroundColorChanger::BackgroundTile> backgroundTiles;
    engine::Camera* camera = nullptr;
    engine::Image* fill = nullptr;
    game::LevelStatsRecorder* recorder = nullptr;
    game::LevelProgress* progress = nullptr;
    game::CoinTracker* coinTracker = nullptr;
    game::BackgroundColorChanger* background = nullptr;

private:
    TempFolder levelFolder_;
};

}  // namespace testing_support
