/*
 * Checks how a whole record is kept as one encrypted JSON file. SaveData turns the record into
 * compact JSON and encrypts it under the role's key; LoadData reverses this and gives nullopt when
 * the file is missing or any stage fails. Tests of odd or damaged content write the file directly
 * instead of going through SaveData. A file that cannot be read must stay as it was.
 */
#include "game/save/json_save_system.h"

#include <gtest/gtest.h>

#include "engine/storage/atomic_file.h"
#include "game/save/aes_encryption.h"
#include "game/save/player_data.h"
#include "game/save/save_fixture.h"

namespace {

using game::JsonSaveSystem;
using game::KeyRole;
using game::PlayerData;

class JsonSaveSystemTest : public testing_support::SaveTest {
protected:
    static PlayerData TwoEntries() { return PlayerData{{{0, 0}, {1, 100}}}; }
    // Encrypts arbitrary text under the right key, so that decryption succeeds and the outcome
    // depends on the JSON alone.
    void WriteCipherOf(const std::string& text) {
        engine::AtomicFile::Write(
            JsonSaveSystem::PathOf("cll"),
            *game::AESEncryption::AesEncrypt(text, Key(KeyRole::ChallengeList)));
    }
};

TEST_F(JsonSaveSystemTest, RecordIsCompactJsonByFieldNameEncryptedWhole) {
    ASSERT_TRUE(JsonSaveSystem::SaveData(TwoEntries(), "cll", Key(KeyRole::ChallengeList)));
    const std::string json =
        R"({"challengeSaves":[{"challengeIndex":0,"challengePercentage":0},{"challengeIndex":1,"challengePercentage":100}]})";
    EXPECT_EQ(TwoEntries().ToJson().dump(), json);
    // Saving may still be under way when SaveData returns; the file is compared only after Flush
    // has waited for the disk.
    ASSERT_TRUE(Flush());
    const auto file = engine::AtomicFile::Read(dataFolder() / "cll.json");
    ASSERT_TRUE(file);
    // Whole file: the cipher text and nothing else (no newline, no byte-order mark).
    EXPECT_EQ(*file, game::AESEncryption::AesEncrypt(json, Key(KeyRole::ChallengeList)));
    // Twelve Base64 characters hold the first 9 bytes of the cipher text, enough to notice a
    // changed key or a changed start of the JSON.
    EXPECT_EQ(file->substr(0, 12), "h4tbsZwniIBC");
    EXPECT_EQ(JsonSaveSystem::LoadData<PlayerData>("cll", Key(KeyRole::ChallengeList)),
              TwoEntries());
}

TEST_F(JsonSaveSystemTest, MissingFileGivesNothingAndCreatesNothing) {
    EXPECT_FALSE(JsonSaveSystem::IsFileExists("cll"));
    EXPECT_EQ(JsonSaveSystem::LoadData<PlayerData>("cll", Key(KeyRole::ChallengeList)),
              std::nullopt);
    EXPECT_FALSE(JsonSaveSystem::IsFileExists("cll"));
    // Asking for a record must not leave an empty file behind, which a later run would find.
    EXPECT_TRUE(std::filesystem::is_empty(dataFolder()));
}

TEST_F(JsonSaveSystemTest, PrettyPrintedRecordStillParses) {
    WriteCipherOf(
        "{\n\t\"challengeSaves\": [\r\n\t\t{\"challengeIndex\": 0, \"challengePercentage\": 0},\n"
        "\t\t{\"challengeIndex\": 1, \"challengePercentage\": 100}\n\t]\n}\n");
    EXPECT_EQ(JsonSaveSystem::LoadData<PlayerData>("cll", Key(KeyRole::ChallengeList)),
              TwoEntries());
}

TEST_F(JsonSaveSystemTest, FieldsAreMatchedByNameAndMissingOnesKeepDefaults) {
    // Unknown fields are ignored. The first entry lacks its index and reads as {0, 40}; the empty
    // one reads as {0, 0}.
    WriteCipherOf(R"({"other":1,"challengeSaves":[{"challengePercentage":40,"x":2},{}]})");
    EXPECT_EQ(JsonSaveSystem::LoadData<PlayerData>("cll", Key(KeyRole::ChallengeList)),
              (PlayerData{{{0, 40}, {0, 0}}}));
}

TEST_F(JsonSaveSystemTest, UnreadableFileGivesNothingAndIsLeftInPlace) {
    // In order: cut off, not an object, text for a number, a number for the list, no list, a null
    // list, and 1e3, which JSON parsing yields as a floating-point value and not an integer. A
    // missing list is refused, unlike a missing field inside an entry.
    const std::vector<std::string> texts = {"{\"challengeSaves\":[",
                                            "[1,2]",
                                            R"({"challengeSaves":[{"challengeIndex":"zero"}]})",
                                            R"({"challengeSaves":7})",
                                            "{}",
                                            R"({"challengeSaves":null})",
                                            R"({"challengeSaves":[{"challengePercentage":1e3}]})"};
    for (const std::string& text : texts) {
        WriteCipherOf(text);
        StartEngine();  // the run that finds the file
        // Taken before loading, so the comparison below shows that a failed load neither rewrites
        // nor removes the file.
        const auto before = engine::AtomicFile::Read(JsonSaveSystem::PathOf("cll"));
        EXPECT_EQ(JsonSaveSystem::LoadData<PlayerData>("cll", Key(KeyRole::ChallengeList)),
                  std::nullopt)
            << text;
        EXPECT_EQ(engine::AtomicFile::Read(JsonSaveSystem::PathOf("cll")), before);
    }
    // This text fails before any decryption, since blanks and commas are not Base64.
    engine::AtomicFile::Write(JsonSaveSystem::PathOf("cll"), "plain text, not cipher");
    StartEngine();
    EXPECT_EQ(JsonSaveSystem::LoadData<PlayerData>("cll", Key(KeyRole::ChallengeList)),
              std::nullopt);
    // Under another role's key the text decrypts to noise.
    ASSERT_TRUE(JsonSaveSystem::SaveData(TwoEntries(), "cll", Key(KeyRole::ChallengeList)));
    // ECB carries no check of its own, so the wrong key is noticed only because the result is not
    // a valid record.
    EXPECT_EQ(JsonSaveSystem::LoadData<PlayerData>("cll", Key(KeyRole::Stats)), std::nullopt);
}

// Pad bytes have values 1 to 16, all control characters, so this also strips the padding that
// AesDecrypt leaves. The range C2 80 to C2 9F goes as whole two-byte characters; C2 A0 and "é"
// stay, so bytes cannot be judged singly.
TEST(JsonSaveSystemText, ControlCharactersAreDropped) {
    EXPECT_EQ(JsonSaveSystem::DropControlCharacters("a\x01\x1f\x7f"
                                                    "b\xc2\x80\xc2\x9f"
                                                    "c\xc2\xa0"
                                                    "é"),
              "abc\xc2\xa0"
              "é");
}

}  // namespace
