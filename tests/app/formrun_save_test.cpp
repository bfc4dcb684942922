// formrun-save as a support engineer runs it, on a temporary data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "engine/storage/atomic_file.h"
#include "engine/storage/folder_lock.h"
#include "game/save/save_fixture.h"

namespace {

// An exit code of -1 means the tool could not be started or was ended by a signal, so it matches
// none of the codes the tests expect.
struct Result {
    int exitCode;
    std::string out;
    std::string err;
};

std::filesystem::path Tool() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "formrun-save";
}

// Each test gets fresh folders, and each Run is a process of its own, so a value reaches the next
// command only through the files in the data folder.
class FormrunSaveTool : public ::testing::Test {
protected:
    // Runs the tool on `dataDir` (default: the test's folder) with `args` (quoted here, never by
    // a shell from outside input).
    Result Run(const std::string& args, std::filesystem::path dataDir = {}) {
        // A default argument cannot name a member of the object, so an empty path stands for the
        // test's own folder.
        if (dataDir.empty()) dataDir = folder_.path();
        // Standard error goes to a second folder because some tests check that the data folder is
        // empty or holds exactly one entry.
        const auto errors = logs_.path() / "err.txt";
        // The two folders are quoted here, but `args` goes in bare so that the shell splits it
        // into words. A test that needs an empty or unusual argument writes its own single quotes,
        // as in `encrypt ''`.
        const std::string command = fmt::format("'{}' --data-dir '{}' {} 2>'{}'", Tool().string(),
                                                dataDir.string(), args, errors.string());
        FILE* pipe = ::popen(command.c_str(), "r");
        Result r{-1, "", ""};
        if (!pipe) return r;
        std::array<char, 4096> buffer{};
        std::size_t n = 0;
        // Appending by count rather than as a C string keeps output that contains zero bytes
        // whole.
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            r.out.append(buffer.data(), n);
        // pclose waits for the tool to end, so the error file is complete when it is read below.
        const int status = ::pclose(pipe);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = engine::AtomicFile::Read(errors).value_or("");
        return r;
    }
    testing_support::TempFolder folder_;
    testing_support::TempFolder logs_;
};

TEST_F(FormrunSaveTool, SetGetAndListDecodeWithTheGamesCipher) {
    ASSERT_TRUE(std::filesystem::exists(Tool()));
    // An absent value shows in two ways, the word on standard output and exit code 1, so a script
    // can test either.
    EXPECT_EQ(Run("get ta --role level-stats").out, "absent\n");
    EXPECT_EQ(Run("get ta --role level-stats").exitCode, 1);
    EXPECT_EQ(Run("set ta 300 --role level-stats").exitCode, 0);
    // The key carries both parts of what `list` reports further down: level "Daybreak", then "co"
    // and the coin's number, 2.
    EXPECT_EQ(Run("set Daybreakco2 1 --role coin").exitCode, 0);
    EXPECT_EQ(Run("set '{ar_val}' 0 --role settings").exitCode, 0);
    const Result got = Run("get ta --role level-stats");
    EXPECT_EQ(got.exitCode, 0);
    EXPECT_EQ(got.out, "300\n");
    const std::string list = Run("list").out;
    EXPECT_NE(list.find("Daybreakco2"), std::string::npos);
    EXPECT_NE(list.find("coin 2 collected in level Daybreak"), std::string::npos);
    // The spaces are part of the check: the key is padded to 24 columns and the role to 14, with
    // one space between columns. "{ar_val}" has 8 characters, so 16 of padding and the separator
    // make 17 spaces.
    EXPECT_NE(list.find("{ar_val}                 settings       0"), std::string::npos) << list;
    // "300" is padded to one 16-byte block, which is 24 characters in base64. Cutting there drops
    // the newline the tool prints, which the stored value does not have.
    EXPECT_NE(list.find("ta                       level-stats    300"), std::string::npos) << list;
    // Written exactly as the game writes it.
    EXPECT_EQ(Run("encrypt 300 --role level-stats").out.substr(0, 24),
              testing_support::StoreOnDisk(folder_.path())->GetString("ta"));
}

TEST_F(FormrunSaveTool, CipherAloneAndTheChallengeFile) {
    // A fixed text pins the cipher, its key and its padding together. The decrypted form keeps the
    // padding visible: "0" is one byte, so 15 bytes of value 0x0f fill the block of 16.
    EXPECT_EQ(Run("encrypt 0 --role stats").out, "ieJcg3ghx/ztshN2MRohlQ==\n");
    EXPECT_EQ(Run("decrypt ieJcg3ghx/ztshN2MRohlQ== --role stats").out,
              "0\\x0f\\x0f\\x0f\\x0f\\x0f\\x0f\\x0f\\x0f\\x0f\\x0f\\x0f\\x0f\\x0f\\x0f\\x0f\n");
    EXPECT_EQ(Run("decrypt 'not base64' --role stats").exitCode, 2);
    EXPECT_EQ(Run("get x --role nonsense").exitCode, 2);  // refused by the option parser
    const Result none = Run("challenges");
    EXPECT_EQ(none.out, "absent\n");
    EXPECT_EQ(none.exitCode, 1);
    // The reason, with the full path, goes to standard error, so standard output stays the single
    // word a script reads.
    EXPECT_NE(none.err.find("no challenge file " + (folder_.path() / "cll.json").string()),
              std::string::npos)
        << none.err;
    const std::string file =
        "h4tbsZwniIBCtEgIhhvSHlRsOYurNSEcyKB3a5Gm3Fxif3I4/2OPDEBseagzjsfCc/jOtHlxUj9az1w9n9A0KWEX5"
        "Ckc+O8uGzu2p4TuZejQvOvMTb+YKKS/uTGiKiEzPEJvFZp/Hj/6OATQ6grFQba6RkfpYmePa7qlDDjhpjw=";
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // the disk before the tool starts.
    std::ofstream(folder_.path() / "cll.json", std::ios::binary) << file;
    const Result r = Run("challenges");
    EXPECT_EQ(r.exitCode, 0);
    // Both sides are parsed first, so spacing and the order of members in the printed JSON do not
    // matter.
    EXPECT_EQ(
        nlohmann::json::parse(r.out),
        nlohmann::json::parse(R"({"challengeSaves":[{"challengeIndex":0,"challengePercentage":0},
                                        {"challengeIndex":1,"challengePercentage":100}]})"));
}

TEST_F(FormrunSaveTool, AnotherConfigSelectsOtherKeys) {
    // Starting from the default settings and changing a single key means that a different cipher
    // text below can come only from that key.
    nlohmann::json doc = engine::JsonField::ParseFile(game::DeploymentSettings::DefaultFile());
    doc["cipherKeys"]["stats"] = "0123456789abcdef";
    const auto config = folder_.path() / "other.json";
    std::ofstream(config) << doc.dump();
    EXPECT_NE(Run(fmt::format("--config '{}' encrypt 0 --role stats", config.string())).out,
              "ieJcg3ghx/ztshN2MRohlQ==\n");
    doc["cipherKeys"]["stats"] = "short";
    std::ofstream(config, std::ios::trunc) << doc.dump();
    // A key of five characters is refused with 1, the code for bad data or settings. Code 2 is
    // kept for mistakes on the command line.
    EXPECT_EQ(Run(fmt::format("--config '{}' encrypt 0 --role stats", config.string())).exitCode,
              1);
    // Broken settings are refused without quoting them: they hold the cipher keys.
    doc["cipherKeys"]["stats"] = "0123456789abcdef";
    const std::string text = doc.dump();
    // The first text stops 20 characters after the start of the 16-character key, so the JSON
    // breaks off just behind the secret, where a parser's message would likely quote it. The
    // second is well formed, but 1e999 is too large for a double.
    const std::string broken[] = {text.substr(0, text.find("0123456789abcdef") + 20),
                                  text.substr(0, text.size() - 1) + ",\"n\":1e999}"};
    for (const std::string& b : broken) {
        std::ofstream(config, std::ios::trunc) << b;
        const Result r = Run(fmt::format("--config '{}' encrypt 0 --role stats", config.string()));
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_EQ(r.err.rfind("formrun-save: " + config.string() + ": ", 0), 0u) << r.err;
        // Ten characters of the key are enough to fail, so a message that quotes only part of it
        // is caught too.
        EXPECT_EQ(r.err.find("0123456789"), std::string::npos) << r.err;
    }
}

TEST_F(FormrunSaveTool, MistakesOnTheCommandLineExitTwoAndSaySo) {
    struct Case {
        const char* args;
        const char* says;
    };
    // Where the expected text is only the program's name, the exit code and that prefix are all
    // that is checked. 99999999999 is an integer, but beyond the 32-bit limit of 2147483647.
    const Case cases[] = {
        {"frobnicate", "formrun-save: unknown command \"frobnicate\""},
        {"", "formrun-save: "},
        {"get", "formrun-save: "},
        {"get x --role nonsense", "formrun-save: "},
        {"set ta lots --role level-stats", "formrun-save: "},
        {"set ta 99999999999 --role level-stats", "formrun-save: "},
        // A key the game knows holds only integers.
        {"set FirstLogEvent 1 --role stats", "holds plain text"},
        {"get FirstLogEvent --role stats", "holds plain text"},
        {"encrypt '' --role stats", "formrun-save: nothing to encrypt"},
    };
    for (const Case& c : cases) {
        const Result r = Run(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        // rfind with position 0 can match only at the very start, so nothing may be printed before
        // the program's name.
        EXPECT_EQ(r.err.rfind("formrun-save: ", 0), 0u) << c.args << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
    }
    // None of the refused commands may leave a store, a lock or any other file behind.
    EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
    EXPECT_EQ(Run("set tj 5 --role level-stats").exitCode, 0);
}

// A well-formed command whose role is not the key's: read with another role's key the number
// would be garbage, written with it the game could not read it. Refused like absent data.
TEST_F(FormrunSaveTool, AKnownKeyWithAnotherRoleIsRefusedWithExitOneNamingItsRole) {
    // This value is the witness: the refused `set tj 6` below must leave it at 5, which the last
    // line of the test reads back.
    ASSERT_EQ(Run("set tj 5 --role level-stats").exitCode, 0);
    struct Case {
        const char* args;
        const char* says;
    };
    // Neither "ta" nor a coin is stored here, yet reading them still names the right role, so the
    // refusal depends on the key's name and not on a saved value.
    const Case cases[] = {
        {"set tj 6 --role stats",
         "formrun-save: \"tj\" is saved under the level-stats key, not stats"},
        {"set Daybreakco1 1 --role stats", "under the coin key, not stats"},
        {"get tj --role stats",
         "formrun-save: \"tj\" is saved under the level-stats key, not stats"},
        {"get Daybreakco1 --role review", "under the coin key, not review"},
        {"get ta --role shapes", "under the level-stats key, not shapes"},
    };
    for (const Case& c : cases) {
        const Result r = Run(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
    }
    EXPECT_EQ(Run("get tj --role level-stats").out, "5\n");
}

TEST_F(FormrunSaveTool, ReadingCommandsLeaveTheFolderAloneAndWorkBesideARunningGame) {
    // Two levels are missing, so creating even the outer one would show in the check after the
    // loop.
    const auto missing = folder_.path() / "nobody" / "yet";
    // An empty list is a valid answer and exits with 0, while a missing value or challenge file
    // exits with 1.
    for (const char* args : {"list", "get ta --role level-stats", "challenges"})
        EXPECT_EQ(Run(args, missing).exitCode, args == std::string("list") ? 0 : 1) << args;
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "nobody"));

    ASSERT_EQ(Run("set ta 7 --role level-stats").exitCode, 0);
    // The test process holds the lock itself, which the tool meets as a lock of another process.
    // Reading goes on beside it, and writing is refused.
    engine::FolderLock game;  // a game playing on this folder
    std::string error;
    ASSERT_EQ(game.Take(folder_.path(), error), engine::FolderLock::Result::Taken) << error;
    EXPECT_EQ(Run("get ta --role level-stats").out, "7\n");
    const Result refused = Run("set ta 8 --role level-stats");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("in use"), std::string::npos) << refused.err;
    EXPECT_EQ(Run("get ta --role level-stats").out, "7\n");
}

TEST_F(FormrunSaveTool, StoreThatCannotBeReadOrWrittenIsNamedAndNeverOverwritten) {
    const auto store = folder_.path() / "preferences.json";
    // A directory in the store's place makes reading fail even for root, whom file permissions
    // would not stop.
    std::filesystem::create_directory(store);
    for (const char* args : {"list", "get ta --role level-stats", "set ta 1 --role level-stats"}) {
        const Result r = Run(args);
        EXPECT_EQ(r.exitCode, 1) << args;
        EXPECT_NE(r.err.find("formrun-save: " + store.string() + " cannot be read"),
                  std::string::npos)
            << args << ": " << r.err;
    }
    EXPECT_TRUE(std::filesystem::is_directory(store));
    // A folder that cannot be made: the value did not reach the disk, and the tool says so.
    std::ofstream(folder_.path() / "file") << "x";
    // "file" is a regular file, so no folder can be created below it, whoever runs the test.
    const Result unsaved = Run("set ta 1 --role level-stats", folder_.path() / "file" / "data");
    EXPECT_EQ(unsaved.exitCode, 1) << unsaved.err;
    EXPECT_NE(unsaved.err.find("not saved"), std::string::npos) << unsaved.err;
}

TEST_F(FormrunSaveTool, ADamagedValueIsShownAsSuchAndLeftWhereItIs) {
    // "ta" under the stats key instead of its own, and a text the game never writes.
    const std::string other = Run("encrypt 12 --role stats").out;
    const std::string text = Run("encrypt 1a --role level-stats").out;
    // With an empty result the store would hold an empty value, and the test would no longer be
    // about a wrong key.
    ASSERT_FALSE(other.empty());
    std::ofstream(folder_.path() / "preferences.json")
        << R"({"version":1,"entries":{"ta":")" << other.substr(0, other.size() - 1) << R"(","tj":")"
        << text.substr(0, text.size() - 1) << R"("}})";
    // Kept to compare byte for byte at the end, since neither `list` nor `get` may repair or drop
    // a damaged entry.
    const auto before = engine::AtomicFile::Read(folder_.path() / "preferences.json");
    const Result list = Run("list");
    EXPECT_EQ(list.exitCode, 0);
    for (const char* key : {"ta", "tj"})
        EXPECT_NE(list.out.find(fmt::format("{:<24} {:<14} {:<12}", key, "level-stats", "damaged")),
                  std::string::npos)
            << list.out;
    for (const char* key : {"ta", "tj"}) {
        const Result get = Run(std::string("get ") + key + " --role level-stats");
        EXPECT_EQ(get.exitCode, 1);
        EXPECT_EQ(get.out, "absent\n");
    }
    EXPECT_EQ(engine::AtomicFile::Read(folder_.path() / "preferences.json"), before);
    // The store is the only entry allowed, so a backup or a lock file left by the reading commands
    // would fail here.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(FormrunSaveTool, ListShowsControlCharactersOfKeysEscaped) {
    std::ofstream(folder_.path() / "preferences.json")
        << R"({"version":1,"entries":{"bad\u001b[2Jkey\u0007":"v","ta":"x"}})";
    const Result r = Run("list");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(r.out.find('\x07'), std::string::npos);
    EXPECT_NE(r.out.find("bad\\x1b[2Jkey\\x07"), std::string::npos) << r.out;
}

}  // namespace
