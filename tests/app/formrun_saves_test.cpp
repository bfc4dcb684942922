// The game binary and its saves, as a player's system treats it: ended by a signal in the middle
// of play, started twice on one data folder, started on a store it cannot read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "engine/storage/atomic_file.h"
#include "engine/storage/folder_lock.h"
#include "game/save/save_fixture.h"

namespace {

using testing_support::TempFolder;

std::filesystem::path Binary(const char* name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

// A child process whose standard output comes back through a pipe and standard error goes to
// `errors` (with no name: into the pipe as well).
class Child {
public:
    Child(const std::vector<std::string>& args, const std::filesystem::path& errors) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], 1);
            const int err = errors.empty()
                                ? fds[1]
                                : ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(err, 2);
            ::close(fds[0]);
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            _exit(127);
        }
        ::close(fds[1]);
        out_ = ::fdopen(fds[0], "r");
    }
    ~Child() {
        if (out_) std::fclose(out_);
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    // The next line of standard output (without its newline); false at the end.
    bool Line(std::string& line) {
        char buffer[4096];
        if (!out_ || !std::fgets(buffer, sizeof buffer, out_)) return false;
        line = buffer;
        if (!line.empty() && line.back() == '\n') line.pop_back();
        return true;
    }
    void Signal(int signal) { ::kill(pid_, signal); }
    // Reads what is left and waits: the exit code, or 128 + the signal that ended it.
    int Wait() {
        for (std::string rest; Line(rest);) lines.push_back(rest);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::vector<std::string> lines;  // filled by Wait()

private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    bool waited_ = false;
};

std::vector<std::string> Play(const std::filesystem::path& dataDir, const std::string& until) {
    return {Binary("formrun").string(),
            "--headless",
            "--level",
            "0",
            "--hold",
            "--until",
            until,
            "--trace",
            "--data-dir",
            dataDir.string()};
}

std::string FileText(const std::filesystem::path& p) {
    return engine::AtomicFile::Read(p).value_or("(missing)");
}

int FrameOf(const std::string& traceLine) {
    std::smatch m;
    return std::regex_search(traceLine, m, std::regex(R"(^\{"frame":(\d+))")) ? std::stoi(m[1])
                                                                              : -1;
}

TEST(FormrunSaves, SigtermInTheMiddleOfPlayKeepsEveryValueSavedBeforeIt) {
    TempFolder folder;
    const auto killed = folder.path() / "killed";
    const auto stopped = folder.path() / "stopped";
    Child game(Play(killed, "seconds:600"), folder.path() / "killed.log");
    // Into the level, some jumps and crashes in, then the signal.
    for (std::string line; game.Line(line);)
        if (FrameOf(line) >= 900) break;
    game.Signal(SIGTERM);
    EXPECT_EQ(game.Wait(), 128 + SIGTERM) << FileText(folder.path() / "killed.log");
    int lastFrame = -1;
    for (const std::string& line : game.lines) lastFrame = std::max(lastFrame, FrameOf(line));
    ASSERT_GT(lastFrame, 900);

    // The same play stopped at the same frame by itself saves exactly this.
    char seconds[64];
    std::snprintf(seconds, sizeof seconds, "seconds:%.17g", lastFrame / 60.0);
    Child same(Play(stopped, seconds), folder.path() / "stopped.log");
    ASSERT_EQ(same.Wait(), 0) << FileText(folder.path() / "stopped.log");
    ASSERT_NE(FileText(stopped / "preferences.json").find("\"tj\""), std::string::npos);
    for (const char* file : {"preferences.json", "cll.json"})
        EXPECT_EQ(FileText(killed / file), FileText(stopped / file)) << file;
}

TEST(FormrunSaves, ASecondGameOnTheSameFolderSaysItIsInUseAndExitsOne) {
    TempFolder folder;
    engine::FolderLock held;  // the first game
    std::string error;
    ASSERT_EQ(held.Take(folder.path(), error), engine::FolderLock::Result::Taken) << error;
    Child second(Play(folder.path(), "attempts:1"), folder.path() / "second.log");
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_NE(FileText(folder.path() / "second.log").find(folder.path().string() + " is in use"),
              std::string::npos)
        << FileText(folder.path() / "second.log");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "preferences.json"));
}

TEST(FormrunSaves, AStoreThatCannotBeReadIsNeverWrittenOverAndTheGamePlaysOn) {
    TempFolder folder;
    const auto data = folder.path() / "data";
    std::filesystem::create_directories(data / "preferences.json");
    Child game(Play(data, "attempts:1"), folder.path() / "game.log");
    // The run plays on, and its end says that nothing of it was kept.
    EXPECT_EQ(game.Wait(), 3);
    const std::string log = FileText(folder.path() / "game.log");
    const std::string said = (data / "preferences.json").string() + " cannot be read";
    ASSERT_NE(log.find(said), std::string::npos) << log;
    const std::string end = "formrun: the progress of this run is not saved: " + said;
    EXPECT_NE(log.find(end), std::string::npos) << log;
    // Once when found, once at the end.
    EXPECT_EQ(log.find(said, log.find(said) + 1), log.find(end) + end.size() - said.size())
        << "said more than once before the end:\n"
        << log;
    EXPECT_TRUE(std::filesystem::is_directory(data / "preferences.json"));
    EXPECT_FALSE(std::filesystem::exists(data / "cll.json"));
}

// Runs whose saves fail for the whole run end with 3 and say why; a healthy one ends with 0.
TEST(FormrunSaves, ARunWhoseProgressIsNotKeptSaysSoAndExitsThree) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path& data)> prepare;
        rlim_t fileSizeLimit;  // 0: none
        int exit;
        const char* said;
    };
    const std::vector<Case> cases = {
        {"a healthy folder", [](const auto&) {}, 0, 0, nullptr},
        {"a full disk", [](const auto&) {}, 64, 3, "File too large"},
        {"a link to nothing",
         [](const auto& data) {
             std::filesystem::create_directories(data);
             std::filesystem::create_symlink(data / "gone.json", data / "preferences.json");
         },
         0, 3, "a symbolic link to nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const auto data = folder.path() / "data";
        c.prepare(data);
        rlimit before{};
        ::getrlimit(RLIMIT_FSIZE, &before);
        const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        if (c.fileSizeLimit) {
            rlimit small = before;
            small.rlim_cur = c.fileSizeLimit;
            ::setrlimit(RLIMIT_FSIZE, &small);
        }
        // The child takes the limit along (its standard error comes through the pipe, which the
        // limit does not reach); this process gets its own back at once.
        Child game(Play(data, "attempts:1"), {});
        ::setrlimit(RLIMIT_FSIZE, &before);
        ::signal(SIGXFSZ, oldHandler);
        EXPECT_EQ(game.Wait(), c.exit);
        std::string log;
        for (const std::string& line : game.lines) log += line + "\n";
        const std::size_t end = log.find("formrun: the progress of this run is not saved: ");
        if (c.said) {
            ASSERT_NE(end, std::string::npos) << log;
            EXPECT_NE(log.find(c.said, end), std::string::npos) << log;
        } else {
            EXPECT_EQ(end, std::string::npos) << log;
        }
        // A link is never replaced by a file of the game's.
        if (std::filesystem::is_symlink(data / "preferences.json") || c.exit == 0) {
            EXPECT_FALSE(std::filesystem::exists(data / "gone.json"));
        }
    }
}

}  // namespace
