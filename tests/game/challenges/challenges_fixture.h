#pragma once
// The three persistent challenge behaviours on one object, over a temporary data folder, with
// private copies of the shipped definitions.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/storage/atomic_file.h"
#include "game/challenges/challenge_completed_manager.h"
#include "game/challenges/challenges_loader.h"
#include "game/challenges/challenges_tracker.h"
#include "game/save/aes_encryption.h"
#include "game/save/game_data.h"
#include "game/save/json_save_system.h"
#include "game/save/save_fixture.h"
#include "game/save/save_system.h"

namespace testing_support {

// Records what the banner would show, with the real time of each call.
class RecordingBannerView : public game::ChallengeBannerView {
public:
    struct Call {
        std::string what;
        double at;
    };
    void SetCanvasVisible(bool visible) override { Record(visible ? "show" : "hide"); }
    void SetTexts(std::string_view headline, std::string_view name) override {
        Record("texts " + std::string(headline) + " / " + std::string(name));
    }
    void MovePanelTo(float y, float seconds) override {
        Record("move " + std::to_string(static_cast<int>(y)) + " " +
               std::to_string(static_cast<int>(seconds * 1000)) + "ms");
    }
    std::vector<Call> calls;

private:
    void Record(std::string what) {
        calls.push_back({std::move(what), engine::Time::unscaledTime()});
    }
};

class ChallengesTest : public SaveTest {
protected:
    ChallengesTest()
        : data(game::GameData::Get().challengesData), levels(game::GameData::Get().levels) {}

    // Creates the loader, the tracker and the banner as the first scene does.
    engine::GameObject& CreateBehaviours() {
        engine::GameObject& o = engine::GameObject::Create("Challenges");
        o.AddComponent<game::ChallengesLoader>(data, levels);
        o.AddComponent<game::ChallengesTracker>(data, levels);
        o.AddComponent<game::ChallengeCompletedManager>(data, &view);
        return o;
    }
    // The game started again from its saves, with fresh definitions.
    void NextRun() {
        StartEngine();
        data = game::GameData::Get().challengesData;
        view.calls.clear();
    }
    game::ChallengesLoader& loader() { return *game::ChallengesLoader::Instance(); }
    game::ChallengesTracker& tracker() { return *game::ChallengesTracker::Instance(); }
    game::ChallengeCompletedManager& banner() {
        return *game::ChallengeCompletedManager::Instance();
    }

    std::optional<game::PlayerData> File() {
        return game::JsonSaveSystem::LoadData<game::PlayerData>("cll",
                                                                Key(game::KeyRole::ChallengeList));
    }
    void WriteFile(const game::PlayerData& d) {
        ASSERT_TRUE(game::JsonSaveSystem::SaveData(d, "cll", Key(game::KeyRole::ChallengeList)));
    }
    // The file's bytes on the disk once everything saved is there (empty when missing).
    std::string FileBytes() {
        EXPECT_TRUE(Flush());
        return engine::AtomicFile::Read(game::JsonSaveSystem::PathOf("cll")).value_or("");
    }
    // Writes the file with any JSON text, e.g. spaced out so that a rewrite by the game shows.
    void WriteFileText(const std::string& json) {
        engine::AtomicFile::Write(
            game::JsonSaveSystem::PathOf("cll"),
            *game::AESEncryption::AesEncrypt(json, Key(game::KeyRole::ChallengeList)));
    }
    int Percent(int index) const {
        return data.challenges[static_cast<std::size_t>(index)].percentage;
    }
    int Count() const { return static_cast<int>(data.challenges.size()); }
    std::vector<std::int32_t> Waiting() {
        const auto& q = banner().waitingChallenges();
        return {q.begin(), q.end()};
    }

    game::ChallengesData data;
    game::Levels levels;
    RecordingBannerView view;
};

}  // namespace testing_support
