/*
 * Saves integers through SaveSystem in a headless engine and checks what reaches the preference
 * store, its file and the next run. The longer tests share one path: a value or a planted text
 * goes into the store, Flush puts it on the disk, StartEngine opens the same folder as a new run,
 * and LoadValueOr reads the entry with -1 as the fallback. Damaged text is planted with SetString,
 * past the encryption, and must read as absent while a copy of the old store stays in the folder.
 */
#include "game/save/save_system.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "engine/storage/atomic_file.h"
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
    const std::vector<Case> cases = {
        {0, 0},
        {1, 1},
        {100, 100},
        {-5, 5},  // the sign is dropped with the padding
        {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()},
        // "2147483648" does not fit: read as 1
        {std::numeric_limits<std::int32_t>::min(), 1}};
    // Each case overwrites the same entry. No expected value is negative, so a result of -1 can
    // only be the fallback.
    for (const Case& c : cases) {
        SaveSystem::SaveValue(c.saved, {"ta", KeyRole::LevelStats});
        EXPECT_EQ(SaveSystem::LoadValueOr({"ta", KeyRole::LevelStats}, -1), c.read) << c.saved;
    }
}

TEST_F(SaveSystemTest, StoredTextIsTheCipherOfTheDecimalText) {
    // The literal pins the stored form to one fixed text, so a change of cipher or key shows here
    // even while saving and loading still agree with each other.
    SaveSystem::SaveValue(0, {"Daybreakpnm", KeyRole::Stats});
    EXPECT_EQ(prefs().GetString("Daybreakpnm"), "ieJcg3ghx/ztshN2MRohlQ==");
    SaveSystem::SaveValue(42, {"Daybreakpnm", KeyRole::Stats});
    EXPECT_EQ(prefs().GetString("Daybreakpnm"),
              game::AESEncryption::AesEncrypt("42", Key(KeyRole::Stats)));
}

TEST_F(SaveSystemTest, EverySaveIsReadAtOnceAndOnDiskAfterAFlush) {
    SaveSystem::SaveValue(7, {"cs", KeyRole::LevelStats});
    EXPECT_EQ(SaveSystem::LoadValueOr({"cs", KeyRole::LevelStats}, -1), 7);
    ASSERT_TRUE(SaveSystem::Flush());
    // Read by a second store over the same file, as the next run would.
    EXPECT_EQ(testing_support::StoreOnDisk(dataFolder())->GetString("cs"), prefs().GetString("cs"));
    // The new engine replaces the old one, so the value below comes from the file and not from
    // memory. That is why the flush has to come first.
    StartEngine();
    EXPECT_TRUE(SaveSystem::IsThisGameHasGameSave("cs"));
    EXPECT_EQ(SaveSystem::LoadValueOr({"cs", KeyRole::LevelStats}, -1), 7);
}

// Whether the store was kept aside, and the copy holds `stored` under `key`.
bool KeptAsideWith(const std::filesystem::path& folder, const std::string& key,
                   const std::string& stored) {
    // Goes on past a copy that can't be read or holds other text, since a later one may match. The
    // match is on raw JSON text with one space after the colon, so `key` and `stored` must not
    // contain characters that JSON escapes, such as a quote.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.path().filename().string().starts_with("preferences.json.unreadable-")) continue;
        const std::optional<std::string> text = engine::AtomicFile::Read(entry.path());
        if (text && text->find("\"" + key + "\": \"" + stored + "\"") != std::string::npos)
            return true;
    }
    return false;
}

TEST_F(SaveSystemTest, AnEntryThatIsNotWhatTheGameWritesIsDamagedKeptAsideAndReadAsAbsent) {
    const std::string& stats = Key(KeyRole::Stats);
    // "AAAA" decodes to 3 bytes, short of the 16 of an AES block. The third text is the stored
    // form of 0 with one "=" cut off: 23 characters, where padded base64 needs a multiple of four.
    const std::vector<std::string> damaged = {
        "not base64!",  // not cipher text
        "AAAA",         // not a whole block
        "ieJcg3ghx/ztshN2MRohlQ=",
        // Whole padding, but not a decimal integer.
        *game::AESEncryption::AesEncrypt("-", stats),
        *game::AESEncryption::AesEncrypt("abc", stats),
        *game::AESEncryption::AesEncrypt(" 7", stats),
        *game::AESEncryption::AesEncrypt("1a2b3", stats),
        // Written under another role's key.
        *game::AESEncryption::AesEncrypt("42", Key(KeyRole::LevelStats)),
        *game::AESEncryption::AesEncrypt("7", Key(KeyRole::Coin))};
    for (const std::string& stored : damaged) {
        StartEngine();
        prefs().SetString("x", stored);
        // A sound neighbour under the same role, to show that only the damaged entry is lost.
        prefs().SetString("kept", *game::AESEncryption::AesEncrypt("5", stats));
        prefs().Save();
        ASSERT_TRUE(Flush());
        StartEngine();  // the run that finds it
        // The load itself finds the damage and drops the entry, so it must run before the checks
        // on HasKey and on the kept copy.
        EXPECT_EQ(SaveSystem::LoadValueOr({"x", KeyRole::Stats}, -1), -1) << stored;
        EXPECT_FALSE(prefs().HasKey("x")) << stored;
        EXPECT_TRUE(KeptAsideWith(dataFolder(), "x", stored)) << stored;
        // The rest of the store plays on and is written again.
        EXPECT_EQ(SaveSystem::LoadValueOr({"kept", KeyRole::Stats}, -1), 5);
        ASSERT_TRUE(Flush());
        EXPECT_FALSE(testing_support::StoreOnDisk(dataFolder())->HasKey("x"));
        EXPECT_TRUE(testing_support::StoreOnDisk(dataFolder())->HasKey("kept"));
        // Clears the kept copies, so the next round can only find one it made itself.
        for (const auto& entry : std::filesystem::directory_iterator(dataFolder()))
            if (entry.path().filename() != "preferences.json")
                std::filesystem::remove(entry.path());
    }
}

TEST_F(SaveSystemTest, ARunThatOnlyReadsMovesNothing) {
    prefs().SetString("x", "not base64!");
    prefs().Save();
    ASSERT_TRUE(Flush());
    engine::SaveFiles files(dataFolder(), engine::SaveFiles::Access::ReadOnly);
    engine::PreferenceStore store(files);
    // Asks for the drop directly. With read-only access the entry stays and nothing is set aside.
    store.DropDamaged("x", "test");
    EXPECT_TRUE(store.HasKey("x"));
    EXPECT_FALSE(store.setAside());
    // Counts the files in the folder; a kept copy would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataFolder()),
                            std::filesystem::directory_iterator()),
              1);  // the store alone
}

// One bit of a saved entry's text flipped, for entries of every role: each flip is found (the
// entry reads as absent and the store is kept aside) or changes nothing.
TEST_F(SaveSystemTest, AFlippedBitInAnySavedValueNeverChangesIt) {
    struct Entry {
        const char* key;
        KeyRole role;
        std::int32_t value;
    };
    const std::vector<Entry> entries = {
        {"Daybreakpnm", KeyRole::Stats, 100}, {"Daybreaklf", KeyRole::Stats, 1},
        {"ta", KeyRole::LevelStats, 4},       {"tj", KeyRole::LevelStats, 123456},
        {"Daybreakco0", KeyRole::Coin, 1},    {"cuSh", KeyRole::Shapes, 3},
        {"botco", KeyRole::Colour, 3},        {"{ar_val}", KeyRole::Settings, 0},
        {"music_vol", KeyRole::Volume, 55},   {"@1rate@2", KeyRole::Review, 1}};
    int flips = 0;
    int found = 0;
    for (const Entry& e : entries) {
        // Each value fits one 16-byte block, which is 24 base64 characters, so the bits below fall
        // at positions 0, 12 and 23. At 23, flipping bit 1 turns "=" (0x3D) into "?" (0x3F), which
        // is outside the base64 alphabet.
        const std::string stored =
            *game::AESEncryption::AesEncrypt(std::to_string(e.value), Key(e.role));
        // A bit of the first character, one in the middle and one of the "=" padding.
        const std::vector<std::pair<std::size_t, int>> bits = {
            {0, 0}, {stored.size() / 2, 3}, {stored.size() - 1, 1}};
        for (const auto& [at, bit] : bits) {
            std::string flipped = stored;
            flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
            SCOPED_TRACE(std::string(e.key) + " " + flipped);
            StartEngine();
            for (const auto& entry : std::filesystem::directory_iterator(dataFolder()))
                std::filesystem::remove(entry.path());
            // Started again after the files are gone, so that this engine loads an empty folder
            // and holds nothing from the round before.
            StartEngine();
            prefs().SetString(e.key, flipped);
            prefs().Save();
            ASSERT_TRUE(Flush());
            StartEngine();
            const std::int32_t read = SaveSystem::LoadValueOr({e.key, e.role}, -1);
            ++flips;
            // All the values above are zero or more, so -1 means the entry was taken as absent.
            if (read == -1) {
                ++found;
                EXPECT_TRUE(KeptAsideWith(dataFolder(), e.key, flipped));
            } else {
                EXPECT_EQ(read, e.value);
            }
        }
    }
    // Ten entries with three flips each.
    EXPECT_EQ(flips, 30);
    // Stricter than the loop, which also accepts a flip that leaves the value as it was: with
    // these keys and values, all 30 must be detected.
    EXPECT_EQ(found, 30);
}

TEST_F(SaveSystemTest, AbsentEntryIsReportedAbsent) {
    EXPECT_FALSE(SaveSystem::IsThisGameHasGameSave("{ar_val}"));
    SaveSystem::SaveValue(1, {"{ar_val}", KeyRole::Settings});
    EXPECT_TRUE(SaveSystem::IsThisGameHasGameSave("{ar_val}"));
}

TEST_F(SaveSystemTest, UnreadableStoreAtStartGivesDefaultsAndKeepsTheFile) {
    SaveSystem::SaveValue(12, {"ta", KeyRole::LevelStats});
    // Flushed before the file is overwritten, so that no pending save lands on top of the cut-off
    // JSON. The inner braces below close the stream before the next engine reads the file.
    ASSERT_TRUE(Flush());
    const std::filesystem::path file = prefs().file();
    { std::ofstream(file, std::ios::trunc) << "{\"version\":1,\"entr"; }
    StartEngine();
    EXPECT_FALSE(SaveSystem::IsThisGameHasGameSave("ta"));
    ASSERT_TRUE(prefs().setAside());
    EXPECT_TRUE(std::filesystem::exists(*prefs().setAside()));
    // Saving again writes a new store and must leave the kept file in place.
    SaveSystem::SaveValue(1, {"ta", KeyRole::LevelStats});
    EXPECT_TRUE(std::filesystem::exists(*prefs().setAside()));
}

}  // namespace
