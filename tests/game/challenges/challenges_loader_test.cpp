/*
 * Checks how saved challenge progress is loaded, extended, rebuilt and protected. Each test
 * prepares the encrypted "cll" file and the saved counters, creates the loader, tracker and banner
 * together, and then compares three views: percentages in memory, entries in the file, and
 * challenges waiting for a banner. Preparation has to come before creation, because the file is
 * read while the behaviours are being created; re-evaluation from the counters follows in the
 * first frame. A new run replaces the definitions in memory, so progress seen after it must have
 * come from the file.
 */
#include "game/challenges/challenges_loader.h"

#include <gtest/gtest.h>

#include "engine/storage/atomic_file.h"
#include "game/challenges/challenges_fixture.h"

namespace {

using game::KeyRole;
using game::PlayerData;
using game::SaveSystem;

class ChallengesLoaderTest : public testing_support::ChallengesTest {};

TEST_F(ChallengesLoaderTest, FirstStartCreatesOneEntryPerDefinitionAtZero) {
    CreateBehaviours();
    const auto file = File();
    ASSERT_TRUE(file);
    ASSERT_EQ(static_cast<int>(file->challengeSaves.size()), Count());
    // An entry pairs the definition's index with its percentage.
    for (int i = 0; i < Count(); ++i) EXPECT_EQ(file->challengeSaves[i], (game::Challenges{i, 0}));
    EXPECT_FALSE(loader().canCheckOnNewChallenges());
    // No re-evaluation: saved totals that would complete challenges are not looked at.
    SaveSystem::SaveValue(300, {"ta", KeyRole::LevelStats});
    // The same saved 300 brings challenge 10 to 100 in the next test, so a 0 after these frames
    // proves that nothing was re-evaluated.
    Frames(2);
    EXPECT_EQ(Percent(10), 0);
    EXPECT_TRUE(Waiting().empty());
}

TEST_F(ChallengesLoaderTest, AddedDefinitionsAreAppendedAndEverythingIsReevaluated) {
    PlayerData old;
    // Entries 0 to 14 stand for a file saved when there were fewer definitions; the loader has to
    // append the rest without touching the 100 and the 50 set below.
    for (int i = 0; i < 15; ++i) old.challengeSaves.push_back({i, 0});
    old.challengeSaves[0].challengePercentage = 100;
    old.challengeSaves[3].challengePercentage = 50;
    WriteFile(old);
    SaveSystem::SaveValue(300, {"ta", KeyRole::LevelStats});
    SaveSystem::SaveValue(7, {"cs", KeyRole::LevelStats});
    SaveSystem::SaveValue(90, {levels.levelNames[1] + "pnm", KeyRole::Stats});

    CreateBehaviours();
    EXPECT_TRUE(loader().canCheckOnNewChallenges());
    ASSERT_EQ(static_cast<int>(File()->challengeSaves.size()), Count());
    EXPECT_EQ(File()->challengeSaves[17], (game::Challenges{17, 0}));
    EXPECT_EQ(Percent(0), 100);
    EXPECT_EQ(Percent(3), 50);
    EXPECT_EQ(Percent(10), 0);  // re-evaluated before the first frame, not at creation

    Frames(1);
    EXPECT_EQ(Percent(10), 100);
    // 300 is 15 % of 2000, the attempt count that completes challenge 11 in the damaged-file test
    // further down.
    EXPECT_EQ(Percent(11), 15);
    EXPECT_EQ(Percent(12), 2);
    EXPECT_EQ(Percent(3), 100);
    EXPECT_EQ(Percent(4), 100);
    EXPECT_EQ(Percent(5), 77);
    EXPECT_EQ(Percent(17), 46);
    EXPECT_EQ(Percent(13), 0);
    EXPECT_EQ(Percent(6), 0);
    // Challenge 0 was already at 100 in the file and so is missing from the queue below, while 3
    // went from 50 to 100 and is in it. Partly done ones such as 11 and 17 do not queue.
    EXPECT_EQ(Percent(14), 100);  // crashed late in a level before
    // Attempts, coins, completed levels, jumps, then the crash challenge.
    EXPECT_EQ(Waiting(), (std::vector<std::int32_t>{10, 3, 4, 14}));
    // Re-evaluated progress has to reach the file as well as memory, or the next run would start
    // from the old values.
    const auto file = File();
    for (int i = 0; i < Count(); ++i)
        EXPECT_EQ(file->challengeSaves[i].challengePercentage, Percent(i)) << i;
}

TEST_F(ChallengesLoaderTest, FileWithEveryEntryIsReadButNotRewritten) {
    PlayerData saved;
    // Two entries more than there are definitions must neither break loading nor cause a rewrite.
    // Each percentage equals its index, so an entry matched to the wrong challenge would show.
    for (int i = 0; i < Count() + 2; ++i) saved.challengeSaves.push_back({i, i});
    // Spaced out: a rewrite by the game would make it compact.
    WriteFileText(saved.ToJson().dump(1));
    // FileBytes flushes first, so both readings compare what is really on the disk and not a write
    // still pending.
    const std::string before = FileBytes();
    CreateBehaviours();
    Frames(1);
    EXPECT_EQ(FileBytes(), before);
    EXPECT_FALSE(loader().canCheckOnNewChallenges());
    for (int i = 0; i < Count(); ++i) EXPECT_EQ(Percent(i), i);
}

TEST_F(ChallengesLoaderTest, ProgressSurvivesTheNextRun) {
    CreateBehaviours();
    tracker().CheckOnJumpChallenges(500);
    NextRun();
    // The 0 proves that the new run starts from fresh definitions; the 50 after creation can then
    // come only from the file.
    EXPECT_EQ(Percent(6), 0);
    CreateBehaviours();
    EXPECT_EQ(Percent(6), 50);
}

TEST_F(ChallengesLoaderTest, DamagedFileIsKeptAsideAndRebuilt) {
    const auto path = game::JsonSaveSystem::PathOf("cll");
    const auto cipherOf = [&](const std::string& json) {
        return *game::AESEncryption::AesEncrypt(json, Key(game::KeyRole::ChallengeList));
    };
    // Files that hold no progress list are damaged, not empty: rebuilding them over the old
    // bytes would lose the player's progress.
    const std::vector<std::string> damaged = {"garbage that is not cipher text", cipherOf("{}"),
                                              cipherOf(R"({"challengeSaves":null})"),
                                              cipherOf(R"({"challengeSaves":{}})")};
    for (const std::string& bytes : damaged) {
        // A fresh start: what the last case kept aside goes.
        ASSERT_TRUE(Flush());
        // Emptied after the flush, so that no pending write brings a file back. With the folder
        // empty, a copy found below belongs to this case.
        for (const auto& entry : std::filesystem::directory_iterator(dataFolder()))
            std::filesystem::remove(entry.path());
        NextRun();
        // Written directly, past the save system, so the loader meets exactly these bytes.
        engine::AtomicFile::Write(path, bytes);
        testing::internal::CaptureStderr();
        CreateBehaviours();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(path.string() + " is unreadable; kept as"), std::string::npos) << log;
        ASSERT_TRUE(File());
        EXPECT_EQ(static_cast<int>(File()->challengeSaves.size()), Count());
        bool keptAside = false;
        for (const auto& entry : std::filesystem::directory_iterator(dataFolder()))
            if (entry.path().filename().string().starts_with("cll.json.unreadable-"))
                keptAside = engine::AtomicFile::Read(entry.path()) == bytes;
        // The copy must hold the damaged bytes unchanged, not merely exist under the expected
        // name.
        EXPECT_TRUE(keptAside) << bytes;
    }
}

TEST_F(ChallengesLoaderTest, ADamagedFileIsRebuiltFromTheSavedCountersWithoutBanners) {
    SaveSystem::SaveValue(300, {"ta", KeyRole::LevelStats});
    SaveSystem::SaveValue(7, {"cs", KeyRole::LevelStats});
    SaveSystem::SaveValue(1, {levels.levelNames[1] + "lf", KeyRole::Stats});
    SaveSystem::SaveValue(90, {levels.levelNames[2] + "pnm", KeyRole::Stats});
    // The list itself is lost here, so the counters saved above are the only source for the
    // percentages.
    engine::AtomicFile::Write(game::JsonSaveSystem::PathOf("cll"), "damaged, not cipher text");
    CreateBehaviours();
    EXPECT_TRUE(loader().rebuildsFromCounters());
    Frames(1);
    struct Case {
        int challenge;
        int percent;
    };
    // Challenges 0 and 13 stay at 0, since none of the saved counters gives them progress.
    const Case cases[] = {{10, 100}, {11, 15},  {3, 100}, {4, 100}, {5, 77},
                          {1, 100},  {14, 100}, {0, 0},   {13, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Percent(c.challenge), c.percent) << c.challenge;
        EXPECT_EQ(File()->challengeSaves[c.challenge].challengePercentage, c.percent)
            << c.challenge;
    }
    // Completed long ago: not announced again.
    EXPECT_TRUE(Waiting().empty());
    // Silence covers only the rebuild: 11 goes from 15 to 100 in play and is announced, while 10,
    // already complete, is not queued again.
    tracker().CheckOnAttemptChallenges(2000);
    EXPECT_EQ(Waiting(), (std::vector<std::int32_t>{11}));
}

TEST_F(ChallengesLoaderTest, FileThatCannotBeReadIsLeftAloneAndNothingIsSaved) {
    const auto path = game::JsonSaveSystem::PathOf("cll");
    // A folder in the file's place exists but cannot be read as a file. Unlike damaged bytes it
    // says nothing about the saved progress, so it is neither set aside nor replaced.
    std::filesystem::create_directory(path);
    testing::internal::CaptureStderr();
    CreateBehaviours();
    tracker().CheckOnJumpChallenges(500);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(path.string() + " cannot be read (it is a folder)"), std::string::npos)
        << log;
    EXPECT_EQ(Percent(6), 50);  // played on in memory
    // Saving reports failure instead of pretending that the progress was kept.
    EXPECT_FALSE(Flush());
    EXPECT_TRUE(std::filesystem::is_directory(path));
    // The stop reaches beyond the challenge list: the preferences are not written either.
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "preferences.json"));
}

TEST_F(ChallengesLoaderTest, ASecondCopyRemovesItself) {
    engine::GameObject& first = CreateBehaviours();
    first.transform();
    engine::GameObject& second = CreateBehaviours();
    // The second copy is gone after this frame, and the three instances must still point to the
    // first object's components.
    Frames(1);
    EXPECT_TRUE(first.persistent());
    EXPECT_EQ(game::ChallengesLoader::Instance(), first.GetComponent<game::ChallengesLoader>());
    EXPECT_EQ(game::ChallengesTracker::Instance(), first.GetComponent<game::ChallengesTracker>());
    EXPECT_EQ(game::ChallengeCompletedManager::Instance(),
              first.GetComponent<game::ChallengeCompletedManager>());
    // A single root means that the whole second object was removed, not just its components.
    EXPECT_EQ(engine().world().roots().size(), 1u);
    (void)second;
}

}  // namespace
