// The write-behind file store: reads see every write at once, the disk follows in order, and
// nothing is lost or torn when the disk fails.
#include "engine/storage/save_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <atomic>
#include <thread>

#include "engine/storage/atomic_file.h"
#include "game/save/save_fixture.h"

namespace {

using engine::AtomicFile;
using engine::SaveFiles;
using testing_support::TempFolder;

TEST(SaveFiles, WritesAreReadAtOnceAndReachTheDiskInOrder) {
    TempFolder folder;
    SaveFiles files(folder.path(), SaveFiles::Access::Write);
    const auto path = folder.path() / "count.json";
    // A reader on the side sees only whole values, never one older than the last it saw.
    std::atomic<bool> done{false};
    int seen = 0, readings = 0;
    std::string problem;
    std::thread watcher([&] {
        while (!done) {
            const std::optional<std::string> text = AtomicFile::Read(path);
            if (!text) continue;
            ++readings;
            const int value = text->size() == 8 ? std::stoi(*text) : -1;
            if (value < seen) problem = "read \"" + *text + "\" after " + std::to_string(seen);
            seen = std::max(seen, value);
        }
    });
    for (int i = 1; i <= 3000; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "%08d", i);
        ASSERT_TRUE(files.Write("count.json", text));
        ASSERT_EQ(files.Read("count.json"), text);
        // At the pace of a game's saves, so that the disk sees many of them.
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    EXPECT_TRUE(files.Flush());
    done = true;
    watcher.join();
    EXPECT_EQ(problem, "");
    EXPECT_GT(readings, 0);
    EXPECT_EQ(AtomicFile::Read(path), "00003000");
}

TEST(SaveFiles, FailedWriteKeepsTheOldFileWholeAndIsTriedAgainAtTheNextFlush) {
    TempFolder folder;
    const auto path = folder.path() / "big.json";
    SaveFiles files(folder.path(), SaveFiles::Access::Write);
    ASSERT_TRUE(files.Write("big.json", "old contents"));
    ASSERT_TRUE(files.Flush());

    // A full disk, for this process: files cannot grow past 1 KiB.
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 1024;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const std::string big(64 * 1024, 'n');
    testing::internal::CaptureStderr();
    EXPECT_TRUE(files.Write("big.json", big));  // accepted: the writer finds out
    EXPECT_FALSE(files.Flush());
    EXPECT_FALSE(files.Flush());  // tried again, failed again, but not logged again
    const std::string log = testing::internal::GetCapturedStderr();
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(AtomicFile::Read(path), "old contents");
    EXPECT_EQ(files.Read("big.json"), big);  // the run plays on with it
    EXPECT_NE(log.find(path.string()), std::string::npos) << log;
    EXPECT_NE(log.find("File too large"), std::string::npos) << log;
    EXPECT_EQ(log.find("not saved"), log.rfind("not saved")) << "logged more than once:\n" << log;
    EXPECT_NE(files.failingWrite().find(path.string() + " not saved (cannot write"),
              std::string::npos)
        << files.failingWrite();
    // No temporary is left behind either.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename(), "big.json");
    // Room again: the next save point of play sends it again without waiting for it.
    files.FlushSoon();
    for (int i = 0; i < 500 && AtomicFile::Read(path) != big; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(AtomicFile::Read(path), big);
    EXPECT_TRUE(files.Flush());
    EXPECT_EQ(files.failingWrite(), "");
}

TEST(SaveFiles, OneWriterPerFolderWhileReadersGoOn) {
    TempFolder folder;
    {
        SaveFiles first(folder.path(), SaveFiles::Access::Write);
        ASSERT_TRUE(first.Write("a.json", "1"));
        ASSERT_TRUE(first.Flush());
        SaveFiles second(folder.path(), SaveFiles::Access::Write);
        EXPECT_TRUE(second.inUse());
        EXPECT_NE(second.savingOff().find("in use"), std::string::npos);
        EXPECT_FALSE(second.Write("a.json", "2"));
        SaveFiles reader(folder.path(), SaveFiles::Access::ReadOnly);
        EXPECT_EQ(reader.Read("a.json"), "1");
        EXPECT_FALSE(reader.inUse());
    }
    EXPECT_EQ(AtomicFile::Read(folder.path() / "a.json"), "1");
    // The lock goes with its holder.
    SaveFiles next(folder.path(), SaveFiles::Access::Write);
    EXPECT_FALSE(next.inUse());
    EXPECT_TRUE(next.Write("a.json", "3"));
}

// A save file that is a symbolic link: a live one is read and written through to its target
// (the link stays a link, the target is never left stale); one that leads nowhere is never taken
// for a first run and replaced.
TEST(SaveFiles, ASymbolicLinkIsFollowedAndALinkToNothingIsNeverReplaced) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // link name -> what it names
        bool targetExists;
    };
    const std::vector<Case> cases = {
        {"a link to a file elsewhere", {{"save.json", "../elsewhere/real.json"}}, true},
        {"an absolute link", {{"save.json", "@/elsewhere/real.json"}}, true},
        {"a chain of links",
         {{"save.json", "hop.json"}, {"hop.json", "../elsewhere/real.json"}},
         true},
        {"a link to nothing", {{"save.json", "../elsewhere/real.json"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder root;
        const auto folder = root.path() / "data";
        const auto target = root.path() / "elsewhere" / "real.json";
        std::filesystem::create_directories(folder);
        std::filesystem::create_directories(target.parent_path());
        if (c.targetExists) {
            ASSERT_TRUE(AtomicFile::Write(target, "old"));
        }
        for (const auto& [name, to] : c.links)
            std::filesystem::create_symlink(
                to.starts_with('@') ? root.path() / to.substr(2) : std::filesystem::path(to),
                folder / name);
        testing::internal::CaptureStderr();
        {
            SaveFiles files(folder, SaveFiles::Access::Write);
            std::string error;
            const std::optional<std::string> read = files.Read("save.json", &error);
            files.Write("save.json", "new");
            files.Flush();
            if (c.targetExists) {
                EXPECT_EQ(read, "old");
                EXPECT_EQ(error, "");
                EXPECT_TRUE(files.savingOff().empty());
            } else {
                EXPECT_EQ(read, std::nullopt);
                EXPECT_NE(error.find("a symbolic link to nothing"), std::string::npos) << error;
                EXPECT_FALSE(files.savingOff().empty());
            }
        }
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(std::filesystem::is_symlink(folder / "save.json"));
        EXPECT_EQ(AtomicFile::Read(target),
                  c.targetExists ? std::optional<std::string>("new") : std::nullopt);
        // Nothing else appeared beside the target or the link.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target.parent_path()),
                                std::filesystem::directory_iterator()),
                  c.targetExists ? 1 : 0);
    }
}

TEST(SaveFiles, ASetAsideLinkedFileLeavesTheLinkLeadingToTheFreshOne) {
    TempFolder root;
    const auto folder = root.path() / "data";
    const auto target = root.path() / "real.json";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(AtomicFile::Write(target, "damaged"));
    std::filesystem::create_symlink(target, folder / "save.json");
    SaveFiles files(folder, SaveFiles::Access::Write);
    ASSERT_EQ(files.Read("save.json"), "damaged");
    const std::optional<std::filesystem::path> aside = files.SetAside("save.json");
    ASSERT_TRUE(aside);
    EXPECT_EQ(aside->parent_path(), root.path());
    EXPECT_EQ(AtomicFile::Read(*aside), "damaged");
    files.Write("save.json", "fresh");
    ASSERT_TRUE(files.Flush());
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "save.json"));
    EXPECT_EQ(AtomicFile::Read(target), "fresh");
    EXPECT_EQ(files.setAside(), std::vector<std::filesystem::path>{*aside});
}

TEST(SaveFiles, ReadingCreatesNothing) {
    TempFolder folder;
    const auto missing = folder.path() / "not" / "yet";
    SaveFiles reader(missing, SaveFiles::Access::ReadOnly);
    EXPECT_EQ(reader.Read("preferences.json"), std::nullopt);
    EXPECT_FALSE(reader.Exists("preferences.json"));
    EXPECT_FALSE(reader.Write("preferences.json", "x"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "not"));
}

}  // namespace
