/*
 * Checks single integers kept in the preference store, each under a plain name with its value
 * encrypted. SaveValue encrypts the decimal text, and LoadValue decrypts it and keeps only the
 * digits, which drops the padding and also any minus sign. Text that yields no usable number reads
 * as 1, not 0. Saves are visible at once in memory and reach the disk by the time Flush returns.
 */
#include "game/save/save_system.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "game/save/aes_encryption.h"
#include "game/save/save_fixture.h"

namespace {

using game::KeyRole;
using game::SaveSystem;

class SaveSystemTest : public testing_support::SaveTest {};

TEST_F(SaveSystemTest, IntegersRoundTripAsTheGameReadsThem) {
    struct Case {
        std::int32_t saved;
        std::int32_t read;
    };
    // The last case traces as "-2147483648", then digits 2147483648, which is one more than the
    // largest 32-bit value, so the fallback 1 is read.
    const std::vector<Case> cases = {
        {0, 0},
        {1, 1},
        {100, 100},
        {-5, 5},  // the sign is dropped with the padding
        {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()},
        // "2147483648" does not fit: read as 1
        {std::numeric_limits<std::int32_t>::min(), 1}};
    for (const Case& c : cases) {
        SaveSystem::SaveValue(c.saved, {"ta", KeyRole::LevelStats});
        EXPECT_EQ(SaveSystem::LoadValue({"ta", KeyRole::LevelStats}), c.read) << c.saved;
    }
}

TEST_F(SaveSystemTest, StoredTextIsTheCipherOfTheDecimalText) {
    SaveSystem::SaveValue(0, {"Daybreakpnm", KeyRole::Stats});
    EXPECT_EQ(prefs().GetString("Daybreakpnm"), "ieJcg3ghx/ztshN2MRohlQ==");
    SaveSystem::SaveValue(42, {"Daybreakpnm", KeyRole::Stats});
    EXPECT_EQ(prefs().GetString("Daybreakpnm"),
              game::AESEncryption::AesEncrypt("42", Key(KeyRole::Stats)));
}

TEST_F(SaveSystemTest, EverySaveIsReadAtOnceAndOnDiskAfterAFlush) {
    SaveSystem::SaveValue(7, {"cs", KeyRole::LevelStats});
    EXPECT_EQ(SaveSystem::LoadValue({"cs", KeyRole::LevelStats}), 7);
    ASSERT_TRUE(SaveSystem::Flush());
    // Read by a second store over the same file, as the next run would.
    EXPECT_EQ(testing_support::StoreOnDisk(dataFolder())->GetString("cs"), prefs().GetString("cs"));
    // A new engine has no values in memory, so what follows can only come from the disk.
    StartEngine();
    EXPECT_TRUE(SaveSystem::IsThisGameHasGameSave("cs"));
    EXPECT_EQ(SaveSystem::LoadValue({"cs", KeyRole::LevelStats}), 7);
}

TEST_F(SaveSystemTest, TextWithoutDigitsReadsAsOne) {
    for (const std::string plain : {"-", "abc", " "}) {
        // Stored directly, because SaveValue takes a number and could not produce such text.
        prefs().SetString("x", *game::AESEncryption::AesEncrypt(plain, Key(KeyRole::Stats)));
        EXPECT_EQ(SaveSystem::LoadValue({"x", KeyRole::Stats}), 1) << plain;
    }
    EXPECT_EQ(SaveSystem::ParseDigits(std::string(16, '\x10')), 1);
    // Digits are gathered across whatever lies between them, so reading does not stop at the first
    // letter.
    EXPECT_EQ(SaveSystem::ParseDigits("1a2b3\x0d"), 123);
}

TEST_F(SaveSystemTest, DamagedEntryCountsAsAbsentAndIsLeftInPlace) {
    // One entry has characters outside Base64, one decodes to 3 bytes instead of a whole block,
    // and one has a length that is not a multiple of 4.
    for (const std::string stored : {"not base64!", "AAAA", "ieJcg3ghx/ztshN2MRohlQ="}) {
        prefs().SetString("ta", stored);
        prefs().Save();
        // The check looks at the form of the stored text, so a name that is present can still
        // count as absent.
        EXPECT_FALSE(SaveSystem::IsThisGameHasGameSave("ta")) << stored;
        EXPECT_EQ(SaveSystem::LoadValue({"ta", KeyRole::LevelStats}), 1) << stored;
        EXPECT_EQ(prefs().GetString("ta"), stored);
        ASSERT_TRUE(Flush());
        EXPECT_EQ(testing_support::StoreOnDisk(dataFolder())->GetString("ta"), stored);
    }
}

TEST_F(SaveSystemTest, AbsentEntryIsReportedAbsent) {
    EXPECT_FALSE(SaveSystem::IsThisGameHasGameSave("{ar_val}"));
    SaveSystem::SaveValue(1, {"{ar_val}", KeyRole::Settings});
    EXPECT_TRUE(SaveSystem::IsThisGameHasGameSave("{ar_val}"));
}

TEST_F(SaveSystemTest, UnreadableStoreAtStartGivesDefaultsAndKeepsTheFile) {
    SaveSystem::SaveValue(12, {"ta", KeyRole::LevelStats});
    ASSERT_TRUE(Flush());
    // Copied now, because StartEngine destroys the engine that owns this store.
    const std::filesystem::path file = prefs().file();
    { std::ofstream(file, std::ios::trunc) << "{\"version\":1,\"entr"; }
    StartEngine();
    EXPECT_FALSE(SaveSystem::IsThisGameHasGameSave("ta"));
    // The damaged file is kept under another path, which the new store reports.
    ASSERT_TRUE(prefs().setAside());
    EXPECT_TRUE(std::filesystem::exists(*prefs().setAside()));
    // A later save goes into the fresh store and must leave the kept file where it is.
    SaveSystem::SaveValue(1, {"ta", KeyRole::LevelStats});
    EXPECT_TRUE(std::filesystem::exists(*prefs().setAside()));
}

}  // namespace
