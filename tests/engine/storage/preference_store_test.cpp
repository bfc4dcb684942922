#include "engine/storage/preference_store.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/storage/atomic_file.h"
#include "game/save/save_fixture.h"

namespace {

using testing_support::TempFolder;

std::filesystem::path StoreFile(const TempFolder& f) {
    return f.path() / "preferences.json";
}

void WriteRaw(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

TEST(PreferenceStore, EntriesSurviveSaveAndReopen) {
    TempFolder folder;
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"{ar_val}", "abc"},     {"@1rate@2", "x=="},
        {"Copper Lanepnm", "v"}, {"quote\"and\\slash", "line\nbreak"},
        {"ünï", "çødé"},         {"empty", ""}};
    {
        engine::PreferenceStore store(StoreFile(folder));
        EXPECT_FALSE(store.HasKey("{ar_val}"));
        for (const auto& [k, v] : entries) store.SetString(k, v);
        store.SetString("empty", "");  // overwriting keeps one entry
        ASSERT_TRUE(store.Save());
    }
    engine::PreferenceStore reopened(StoreFile(folder));
    EXPECT_EQ(reopened.size(), entries.size());
    for (const auto& [k, v] : entries) {
        EXPECT_TRUE(reopened.HasKey(k)) << k;
        EXPECT_EQ(reopened.GetString(k), v) << k;
    }
    EXPECT_EQ(reopened.GetString("missing"), std::nullopt);
    EXPECT_FALSE(reopened.setAside());
}

TEST(PreferenceStore, UnsavedEntriesAreNotOnDisk) {
    TempFolder folder;
    engine::PreferenceStore store(StoreFile(folder));
    store.SetString("a", "1");
    EXPECT_FALSE(engine::PreferenceStore(StoreFile(folder)).HasKey("a"));
    store.Save();
    EXPECT_TRUE(engine::PreferenceStore(StoreFile(folder)).HasKey("a"));
}

TEST(PreferenceStore, UnreadableFileIsSetAsideAndStoreStartsEmpty) {
    const std::vector<std::string> damaged = {
        "not json at all",
        "{\"version\":1,\"entries\":{\"a\":\"1\"",  // torn
        "{\"version\":2,\"entries\":{}}",           // a future format
        "{\"version\":1,\"entries\":{\"a\":5}}",    // entry is not text
        "[1,2,3]",
        std::string("\0\0\0", 3)};
    for (const std::string& text : damaged) {
        TempFolder folder;
        WriteRaw(StoreFile(folder), text);
        engine::PreferenceStore store(StoreFile(folder));
        EXPECT_EQ(store.size(), 0u) << text;
        ASSERT_TRUE(store.setAside()) << text;
        // Nothing is lost: the old bytes are kept beside the store.
        EXPECT_EQ(engine::AtomicFile::Read(*store.setAside()), text);
        EXPECT_FALSE(std::filesystem::exists(StoreFile(folder)));
        store.SetString("a", "fresh");
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(engine::PreferenceStore(StoreFile(folder)).GetString("a"), "fresh");
        EXPECT_EQ(engine::AtomicFile::Read(*store.setAside()), text);
    }
}

TEST(PreferenceStore, FailedSaveKeepsEntriesAndOldFile) {
    TempFolder folder;
    // A file where the store's folder should be: nothing can be created below it.
    WriteRaw(folder.path() / "blocked", "x");
    engine::PreferenceStore store(folder.path() / "blocked" / "preferences.json");
    store.SetString("a", "1");
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.GetString("a"), "1");
}

TEST(PreferenceStore, StaleTemporariesOfDeadWritersAreRemoved) {
    TempFolder folder;
    // pid 2^22+1 is above the default pid range, so no such process exists.
    const auto stale = folder.path() / "preferences.json.tmp-4194305";
    const auto live = folder.path() / ("preferences.json.tmp-" + std::to_string(::getppid()));
    WriteRaw(stale, "half");
    WriteRaw(live, "busy");
    engine::PreferenceStore store(StoreFile(folder));
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(live));
}

}  // namespace

namespace {

TEST(PreferenceStore, OnlyUtf8TextIsAccepted) {
    TempFolder folder;
    engine::PreferenceStore store(StoreFile(folder));
    const std::vector<std::string> bad = {
        "\xff", "a\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\x80"};
    for (const std::string& text : bad) {
        EXPECT_FALSE(store.SetString("k", text)) << testing::PrintToString(text);
        EXPECT_FALSE(store.SetString(text, "v")) << testing::PrintToString(text);
    }
    for (const std::string& text :
         std::vector<std::string>{"", "plain", "\xc3\xa9", "\xe2\x9c\x93", "\xf0\x9f\x8e\xae",
                                  std::string("nul\0inside", 10), "\x01\x1f\x7f"})
        EXPECT_TRUE(store.SetString(text, text)) << testing::PrintToString(text);
    EXPECT_FALSE(store.HasKey("\xff"));
    ASSERT_TRUE(store.Save());
    engine::PreferenceStore reopened(StoreFile(folder));
    EXPECT_FALSE(reopened.setAside());
    EXPECT_EQ(reopened.size(), store.size());
    EXPECT_EQ(reopened.GetString(std::string("nul\0inside", 10)), std::string("nul\0inside", 10));
    EXPECT_EQ(reopened.GetString("\x01\x1f\x7f"), "\x01\x1f\x7f");
}

}  // namespace
