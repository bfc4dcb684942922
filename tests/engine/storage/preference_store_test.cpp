/*
 * Runs the preference store against real temporary folders: a writing run sets entries, saves and
 * flushes, and a separate reader or a raw file read then checks what reached the disk. Save hands
 * the entries to the run's SaveFiles, and the disk is sure to have them only after Flush or once
 * the run has been destroyed, so the tests flush or close the run's scope before they look. The
 * other cases start from a bad state, such as damaged text, a folder in the file's place or stale
 * temporaries, and check that what was there is kept.
 */
#include "engine/storage/preference_store.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "engine/storage/atomic_file.h"
#include "game/save/save_fixture.h"

namespace {

using testing_support::StoreOnDisk;
using testing_support::TempFolder;

// Has to be the name the store itself uses, since tests plant damaged contents here and expect the
// store to find them.
std::filesystem::path StoreFile(const TempFolder& f) {
    return f.path() / "preferences.json";
}

// Binary mode and the string's own length keep the bytes exactly as given, embedded nulls
// included. The unnamed stream closes at the end of the statement, so the text is in the file
// before the caller opens it.
void WriteRaw(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// A store over its own writer, as one run of the game has it.
struct GameRun {
    explicit GameRun(const std::filesystem::path& folder)
        : files(folder, engine::SaveFiles::Access::Write), store(files) {}
    // Has to stay above the store, which is built from it: members are constructed in this order
    // and destroyed in reverse, so the store never outlives its files.
    engine::SaveFiles files;
    engine::PreferenceStore store;
};

TEST(PreferenceStore, EntriesSurviveSaveAndReopen) {
    TempFolder folder;
    // Braces, quotes, a backslash, a line break and non-ASCII letters would all break a file whose
    // text was not escaped or encoded properly.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"{ar_val}", "abc"},     {"@1rate@2", "x=="},
        {"Copper Lanepnm", "v"}, {"quote\"and\\slash", "line\nbreak"},
        {"ünï", "çødé"},         {"empty", ""}};
    {
        GameRun run(folder.path());
        EXPECT_FALSE(run.store.HasKey("{ar_val}"));
        for (const auto& [k, v] : entries) run.store.SetString(k, v);
        run.store.SetString("empty", "");  // overwriting keeps one entry
        ASSERT_TRUE(run.store.Save());
    }  // the run ends: what it saved is on the disk
    StoreOnDisk reopened(folder.path());
    // Six entries went in and "empty" was set twice, so a size of six shows that overwriting added
    // no second entry.
    EXPECT_EQ(reopened->size(), entries.size());
    for (const auto& [k, v] : entries) {
        EXPECT_TRUE(reopened->HasKey(k)) << k;
        EXPECT_EQ(reopened->GetString(k), v) << k;
    }
    // A missing key gives nullopt, which keeps it apart from "empty", whose stored value is an
    // empty string.
    EXPECT_EQ(reopened->GetString("missing"), std::nullopt);
    EXPECT_EQ(reopened->problem(), "");
}

TEST(PreferenceStore, OnlySavedAndFlushedEntriesAreOnDisk) {
    TempFolder folder;
    GameRun run(folder.path());
    run.store.SetString("a", "1");
    // Flush succeeds but has nothing from the store to write: SetString changed memory only, and
    // no Save has passed the entry on yet.
    ASSERT_TRUE(run.files.Flush());
    EXPECT_FALSE(StoreOnDisk(folder.path())->HasKey("a"));
    run.store.Save();
    ASSERT_TRUE(run.files.Flush());
    // A new reader is opened for each check, so the answer comes from the file as it is now and
    // not from entries loaded earlier.
    EXPECT_TRUE(StoreOnDisk(folder.path())->HasKey("a"));
}

TEST(PreferenceStore, SavingUnchangedEntriesRewritesNothing) {
    TempFolder folder;
    GameRun run(folder.path());
    run.store.SetString("a", "1");
    run.store.Save();
    ASSERT_TRUE(run.files.Flush());
    const auto written = std::filesystem::last_write_time(StoreFile(folder));
    // Compared as well as the modification time, because two writes close together can carry the
    // same time stamp on a file system with coarse clocks.
    const auto inode = [&] {
        struct stat s {};
        ::stat(StoreFile(folder).c_str(), &s);
        return s.st_ino;
    };
    const auto before = inode();
    // The same key with the same value: Save has to notice that the contents match what was last
    // written, not merely that SetString was called.
    run.store.SetString("a", "1");
    run.store.Save();
    ASSERT_TRUE(run.files.Flush());
    // Every write renames a new file into place: the same inode means nothing was written.
    EXPECT_EQ(inode(), before);
    EXPECT_EQ(std::filesystem::last_write_time(StoreFile(folder)), written);
}

TEST(PreferenceStore, DamagedFileIsSetAsideAndStoreStartsEmpty) {
    // The last text is built with an explicit length, because a plain literal would end at its
    // first null byte and give an empty string.
    const std::vector<std::string> damaged = {
        "not json at all",
        "{\"version\":1,\"entries\":{\"a\":\"1\"",  // torn
        "{\"version\":2,\"entries\":{}}",           // a future format
        "{\"version\":1,\"entries\":{\"a\":5}}",    // entry is not text
        "{\"version\":1e999,\"entries\":{}}",       // a number out of range
        "[1,2,3]",
        std::string("\0\0\0", 3)};
    for (const std::string& text : damaged) {
        // A folder for each text, so that neither the file set aside nor the fresh store of one
        // case can affect the next.
        TempFolder folder;
        WriteRaw(StoreFile(folder), text);
        // A run that only reads moves nothing and says what is wrong.
        EXPECT_NE(StoreOnDisk(folder.path())->problem(), "") << text;
        EXPECT_EQ(engine::AtomicFile::Read(StoreFile(folder)), text);
        // Declared outside the run's scope so that the kept file can be checked again after the
        // run has ended and saved.
        std::optional<std::filesystem::path> aside;
        {
            GameRun run(folder.path());
            EXPECT_EQ(run.store.size(), 0u) << text;
            ASSERT_TRUE(run.store.setAside()) << text;
            aside = run.store.setAside();
            // Nothing is lost: the old bytes are kept beside the store.
            EXPECT_EQ(engine::AtomicFile::Read(*aside), text);
            // The damaged file was moved and not copied, so nothing stands at the store's path
            // until the next save.
            EXPECT_FALSE(std::filesystem::exists(StoreFile(folder)));
            run.store.SetString("a", "fresh");
            ASSERT_TRUE(run.store.Save());
        }
        EXPECT_EQ(StoreOnDisk(folder.path())->GetString("a"), "fresh");
        // Read a second time because the save came in between: writing the fresh store must leave
        // the file set aside unchanged.
        EXPECT_EQ(engine::AtomicFile::Read(*aside), text);
    }
}

TEST(PreferenceStore, StoreThatCannotBeReadIsNeverWrittenOver) {
    TempFolder folder;
    // Something is there that cannot be read as a file. (Permissions cannot stand in for this:
    // the tests may run as root, who reads everything.)
    std::filesystem::create_directory(StoreFile(folder));
    // Shows at the end that the folder was neither emptied nor replaced.
    WriteRaw(StoreFile(folder) / "inside", "kept");
    {
        GameRun run(folder.path());
        EXPECT_EQ(run.store.problem(), "cannot be read (it is a folder)");
        // The reason for not saving names the full path, so a player or a log can tell which file
        // is in the way.
        EXPECT_NE(run.files.savingOff().find(StoreFile(folder).string()), std::string::npos);
        // The run plays on from memory.
        run.store.SetString("a", "1");
        // Both Save and the later Flush report failure, while the entry stays readable for the
        // rest of the run.
        EXPECT_FALSE(run.store.Save());
        EXPECT_EQ(run.store.GetString("a"), "1");
        EXPECT_FALSE(run.files.Flush());
    }
    EXPECT_TRUE(std::filesystem::is_directory(StoreFile(folder)));
    EXPECT_EQ(engine::AtomicFile::Read(StoreFile(folder) / "inside"), "kept");
    // One entry, the folder itself, means that the run left no temporary and no moved file beside
    // it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(PreferenceStore, FolderThatCannotBeCreatedKeepsEntriesInMemory) {
    TempFolder folder;
    // A file where the store's folder should be: nothing can be created below it.
    WriteRaw(folder.path() / "blocked", "x");
    GameRun run(folder.path() / "blocked");
    run.store.SetString("a", "1");
    // The failure shows up at Save and not in the constructor, so a run can start and keep its
    // entries even with nowhere to write them.
    EXPECT_FALSE(run.store.Save());
    EXPECT_EQ(run.store.GetString("a"), "1");
    EXPECT_EQ(engine::AtomicFile::Read(folder.path() / "blocked"), "x");
}

TEST(PreferenceStore, TemporariesOfKilledWritersAreRemovedByTheNextWriter) {
    TempFolder folder;
    // One is a temporary of the store's own file and one of another file, so the cleaning covers
    // the whole folder and not just the preferences.
    const auto stale = {folder.path() / "preferences.json.tmp-4194305",
                        folder.path() / "cll.json.tmp-17"};
    for (const auto& p : stale) WriteRaw(p, "half");
    WriteRaw(folder.path() / "notes.tmp-x", "not ours");
    StoreOnDisk reader(folder.path());  // a reader never removes anything
    for (const auto& p : stale) EXPECT_TRUE(std::filesystem::exists(p));
    // Opening for writing is enough to clear them: nothing is saved before the checks below.
    GameRun run(folder.path());
    for (const auto& p : stale) EXPECT_FALSE(std::filesystem::exists(p)) << p;
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "notes.tmp-x"));
}

TEST(PreferenceStore, OnlyUtf8TextIsAccepted) {
    TempFolder folder;
    {
        GameRun run(folder.path());
        engine::PreferenceStore& store = run.store;
        // In order: a byte that UTF-8 never uses, a two-byte sequence cut short, an overlong form
        // of "/", a surrogate (U+D800), a value just past the last code point (U+110000) and a
        // continuation byte with no lead.
        const std::vector<std::string> bad = {
            "\xff", "a\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\x80"};
        for (const std::string& text : bad) {
            EXPECT_FALSE(store.SetString("k", text)) << testing::PrintToString(text);
            EXPECT_FALSE(store.SetString(text, "v")) << testing::PrintToString(text);
        }
        // Sequences of one to four bytes, the empty string, control characters and an embedded
        // null are all valid. The length 10 counts "nul", the null byte and "inside" (3 + 1 + 6).
        for (const std::string& text :
             std::vector<std::string>{"", "plain", "\xc3\xa9", "\xe2\x9c\x93", "\xf0\x9f\x8e\xae",
                                      std::string("nul\0inside", 10), "\x01\x1f\x7f"})
            EXPECT_TRUE(store.SetString(text, text)) << testing::PrintToString(text);
        EXPECT_FALSE(store.HasKey("\xff"));
        ASSERT_TRUE(store.Save());
    }
    StoreOnDisk reopened(folder.path());
    EXPECT_EQ(reopened->problem(), "");
    // Seven accepted texts, each used as both key and value. The refused calls added nothing, not
    // even the key "k".
    EXPECT_EQ(reopened->size(), 7u);
    EXPECT_EQ(reopened->GetString(std::string("nul\0inside", 10)), std::string("nul\0inside", 10));
    EXPECT_EQ(reopened->GetString("\x01\x1f\x7f"), "\x01\x1f\x7f");
}

}  // namespace
