#pragma once
// Another program run beside the frame loop: started without a shell, its standard output and
// error read through pipes that never block, its end noticed by polling. Nothing here waits on
// the child except Kill, which waits only for a child it has just killed. The browser has no
// child processes: there Supported() is false and Start fails.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ChildProcess {
public:
    // A line longer than this is cut there (what a child prints is bounded before it is kept).
    static constexpr std::size_t kMaxLine = 64 * 1024;

    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // A child still running is killed.
    ~ChildProcess();

    static bool Supported();
    // The folder of the running executable (where its sibling programs are), empty when unknown.
    static std::filesystem::path ExecutableFolder();

    // Starts `program` with `arguments` (each handed over as it is, never through a shell),
    // standard input from nothing. False, with `error`, when it cannot start (or one runs).
    bool Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               std::string& error);
    // Reads whatever the child has written since and notices its end; never blocks.
    void Poll();
    // The complete lines read from standard output or error since the last call.
    std::vector<std::string> TakeOutputLines() { return Take(_out); }
    std::vector<std::string> TakeErrorLines() { return Take(_err); }

    bool running() const { return _pid > 0 && !_exitCode; }
    // Once it has ended: its exit code (128 + the signal for one killed by a signal).
    std::optional<int> exitCode() const { return _exitCode; }
    // Ends a running child at once.
    void Kill();
    // Waits for the child to end, reading what it writes meanwhile; its exit code. For tools and
    // tests: a frame never calls it.
    int Wait();

private:
    struct Stream {
        int fd = -1;
        std::string partial;
        std::vector<std::string> lines;
    };
    static void Read(Stream& stream);
    static std::vector<std::string> Take(Stream& stream);
    void Close();

    pid_t _pid = -1;
    Stream _out, _err;
    std::optional<int> _exitCode;
};

}  // namespace engine
