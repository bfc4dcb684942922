/*
 * Drives a store that keeps a player's own levels as JSON files, one per id, in a "my levels"
 * folder. Each test opens the store on a temporary directory, passes level text or outside files
 * through it, then checks the returned value, the error text and what is left on disk. Levels come
 * from one builder, so text read back can be compared with a second call of it. A verified script
 * sits beside its level and lasts only as long as the level's text.
 */
#include "game/level/user_levels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/engine_fixture.h"
#include "game/save/save_fixture.h"
#include "game/save/saved_keys.h"

using game::UserLevels;

namespace {

// A level of one section on flat ground, its end at x 40.
std::string Level(const std::string& name, const std::string& section = "") {
    // `section` is pasted in as raw JSON between the brackets: empty gives a section without
    // objects, and several objects need their own commas. `name` is not escaped, so a quote or
    // backslash in it would break the text.
    return R"({"version": 1, "name": ")" + name + R"(", "objects": [
        {"prefab": "terrain", "position": [0, -7], "size": [100, 4]},
        {"prefab": "end_checkpoint", "position": [40, 0]}],
        "sections": [{"objects": [)" +
           section + "]}]}";
}

class UserLevelsTest : public testing_support::EngineTest {
protected:
    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // path is returned. Binary mode keeps the bytes as given. No folder is created here, and a
    // failed write goes unreported.
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const std::filesystem::path file = dir_ / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    // A missing folder sets `ec` and ends the loop before its first pass, so 0 means either no
    // folder or an empty one.
    std::size_t FilesInStore() const {
        std::error_code ec;
        std::size_t n = 0;
        for (auto it = std::filesystem::directory_iterator(dir_ / UserLevels::kFolderName, ec);
             !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
            ++n;
        return n;
    }

    // Must stay above `dir_`, which is initialised from it: members are built in the order of
    // declaration.
    testing_support::TempFolder folder_;
    const std::filesystem::path dir_ = folder_.path();
};

TEST_F(UserLevelsTest, SavedLevelsAreListedByNameAndReadBackAsWritten) {
    UserLevels store(dir_);
    const std::string a = store.NewId(), b = store.NewId();
    std::string error;
    ASSERT_TRUE(store.Save(a, Level("Zigzag"), error)) << error;
    ASSERT_TRUE(store.Save(b, Level("Arches"), error)) << error;
    // Comes after the saves, when the store's folder is sure to exist.
    Write("my levels/stray.txt", "not a level");
    // Has the right extension but is cut off in mid-object; listing has to pass over it and still
    // return the two good levels.
    Write("my levels/broken.json", "{\"version\": 1, ");

    const std::vector<game::UserLevel> levels = store.List();
    ASSERT_EQ(levels.size(), 2u);
    // Saved second but listed first, so the order comes from the name and not from the time of
    // saving.
    EXPECT_EQ(levels[0].name, "Arches");
    EXPECT_EQ(levels[0].id, b);
    EXPECT_EQ(levels[1].name, "Zigzag");
    EXPECT_EQ(levels[0].file, dir_ / "my levels" / (b + ".json"));
    EXPECT_EQ(store.Read(a, error), Level("Zigzag"));
    EXPECT_NE(a, b);
    EXPECT_TRUE(UserLevels::IsValidId(a));

    ASSERT_TRUE(store.Remove(a, error)) << error;
    EXPECT_EQ(store.List().size(), 1u);
    EXPECT_FALSE(store.Read(a, error));
}

// An id never leads out of the folder: whatever a caller hands in is checked first.
TEST_F(UserLevelsTest, IdsThatCouldNameAnotherPlaceAreRefusedByEveryCall) {
    UserLevels store(dir_);
    Write("outside.json", Level("Outside"));
    // The last id needs its explicit length: built from the bare literal, the string would stop at
    // the null byte and become plain "a".
    const std::string ids[] = {
        "",     ".",      "..",  "../outside",         "a/b",
        "a\\b", "a.json", "x y", std::string(41, 'a'), std::string("a\0b", 3)};
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        std::string error;
        // The level text itself is well formed, so only the id can cause the refusal.
        EXPECT_FALSE(store.Save(id, Level("Sneaky"), error));
        EXPECT_NE(error.find("not a level of the player's own"), std::string::npos) << error;
        EXPECT_FALSE(store.Read(id, error));
        EXPECT_FALSE(store.Remove(id, error));
        EXPECT_FALSE(store.Export(id, dir_ / "out.json", error));
        EXPECT_FALSE(store.SaveVerifiedScript(id, "1 down\n", error));
        EXPECT_FALSE(store.VerifiedScript(id));
    }
    // Seen from the store's folder, "../outside" plus ".json" is exactly this file, so a Save or
    // Remove that followed the id would have overwritten or deleted it.
    EXPECT_TRUE(std::filesystem::exists(dir_ / "outside.json"));
    EXPECT_EQ(FilesInStore(), 0u);
}

// Saving checks the level as the level scene would build it: the same message, naming the
// object and the field, and nothing written.
TEST_F(UserLevelsTest, AMalformedLevelIsRefusedWithTheLoadersMessageAndNothingIsWritten) {
    UserLevels store(dir_);
    const std::string id = store.NewId();
    std::string error;
    EXPECT_FALSE(
        store.Save(id, Level("Bad", R"({"prefab": "spike", "position": [3, "low"]})"), error));
    EXPECT_NE(error.find("sections[0].objects[0] (spike): position[1]: expected a number"),
              std::string::npos)
        << error;
    EXPECT_EQ(FilesInStore(), 0u);
}

// Files from outside, each refused with what the loader says about it; none reaches the store.
TEST_F(UserLevelsTest, HostileFilesAreRefusedOnImportWithTheLoadersMessage) {
    std::string many;
    // One object more than the 10000 named in the expected message.
    for (int i = 0; i < 10001; ++i)
        many += (i ? "," : "") + std::string(R"({"prefab": "decoration", "position": [1, 1]})");
    // Each text is built to meet one particular check. The big one is a single byte over 16 MiB
    // and all blanks, so its message must come from the size and not from parsing. The deep one is
    // balanced JSON, 40 levels against 16. The garbage literal is split because "\x7f" would
    // otherwise take the E of "ELF" as another hex digit.
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"big.json", std::string((16u << 20) + 1, ' '), "more than such a file may hold"},
        {"deep.json", std::string(40, '[') + std::string(40, ']'), "nested more than 16 deep"},
        {"many.json", Level("Many", many), "more than a level may hold (10000)"},
        {"types.json", Level("Types", R"({"prefab": "block", "position": [1, 1], "size": "big"})"),
         "size: expected [width, height]"},
        {"version.json", R"({"version": 7, "sections": []})", "version"},
        {"garbage.json",
         "\x7f"
         "ELF\x01\x02",
         "not valid JSON"},
        {"far.json", Level("Far", R"({"prefab": "spike", "position": [1e30, 0]})"),
         "expected a number from -30000 to 30000"},
    };
    UserLevels store(dir_);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = Write(c.name, c.text);
        std::string id, error;
        EXPECT_FALSE(store.Import(file, id, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error.substr(0, 300);
        // `rfind` with position 0 matches only at the start: the message must open with the path
        // of the refused file.
        EXPECT_EQ(error.rfind(file.string(), 0), 0u) << error.substr(0, 300);
        EXPECT_TRUE(id.empty());
    }
    // Neither a folder nor a device is read (a device could be endless).
    for (const std::filesystem::path& from : {dir_, std::filesystem::path("/dev/zero")}) {
        std::string id, error;
        EXPECT_FALSE(store.Import(from, id, error));
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
    EXPECT_EQ(FilesInStore(), 0u);

    std::string id, error;
    // The same store still takes a good file after all the refusals, and Import hands back the id
    // it was stored under.
    ASSERT_TRUE(store.Import(Write("good.json", Level("Good")), id, error)) << error;
    EXPECT_EQ(store.Read(id, error), Level("Good"));
}

TEST_F(UserLevelsTest, ExportWritesTheLevelWhereThePlayerSays) {
    UserLevels store(dir_);
    const std::string id = store.NewId();
    std::string error;
    ASSERT_TRUE(store.Save(id, Level("Out"), error)) << error;
    // Nothing has made "exports" yet, so Export has to create the parent folder itself.
    const std::filesystem::path to = dir_ / "exports" / "Out.json";
    ASSERT_TRUE(store.Export(id, to, error)) << error;
    std::ifstream in(to);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), Level("Out"));
    EXPECT_FALSE(store.Export(id, dir_ / "exports", error));  // a folder stands there
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
}

// The winning script holds for the level as it was: a changed level has none until it is
// verified again, an unchanged save keeps it.
TEST_F(UserLevelsTest, TheVerifiedScriptGoesWhenTheLevelChanges) {
    UserLevels store(dir_);
    const std::string id = store.NewId();
    std::string error;
    ASSERT_TRUE(store.Save(id, Level("Proved"), error)) << error;
    EXPECT_FALSE(store.VerifiedScript(id));
    ASSERT_TRUE(store.SaveVerifiedScript(id, "1.5 down\n1.6 up\n", error)) << error;
    EXPECT_EQ(store.VerifiedScript(id), "1.5 down\n1.6 up\n");
    EXPECT_TRUE(store.List().front().verified);

    // Identical text, so the script survives this save.
    ASSERT_TRUE(store.Save(id, Level("Proved"), error)) << error;
    EXPECT_EQ(store.VerifiedScript(id), "1.5 down\n1.6 up\n");
    // Same id and name with one spike added: the content alone decides that the script no longer
    // holds.
    ASSERT_TRUE(
        store.Save(id, Level("Proved", R"({"prefab": "spike", "position": [20, -4.5]})"), error))
        << error;
    EXPECT_FALSE(store.VerifiedScript(id));
    EXPECT_FALSE(store.List().front().verified);
    // The script file itself is gone, not merely ignored.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "my levels" / (id + ".verified.txt")));
}

// No shipped name, whatever it is, makes a key of a player's level: the prefix is refused as a
// level name, and it carries a '/' that no entry's suffix has.
TEST_F(UserLevelsTest, TheProgressKeysOfAPlayersLevelCannotBeAShippedLevelsKeys) {
    const std::string prefix = UserLevels::ProgressKeyPrefix("level-1");
    EXPECT_EQ(prefix, "my levels/level-1/");
    // With no '/' in a suffix, the last '/' of a key made of name and suffix must lie in the name.
    // A key such as "my levels/level-1/co0" could then come only from a shipped name that itself
    // begins with the prefix.
    for (const game::LevelKey& key : game::keys::kPerLevel)
        EXPECT_EQ(key.suffix.find('/'), std::string_view::npos);
    const nlohmann::json levels = {
        {"version", 1}, {"maxLevels", 1}, {"levelNames", {"my levels/level-1/"}}};
    EXPECT_THROW(game::Levels::FromJson(engine::JsonField("levels.json", levels)),
                 engine::JsonError);
}

}  // namespace
