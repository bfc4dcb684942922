/*
 * Spawns a program with its output and error on two pipes and turns what arrives into lines. Start
 * fills _pid and the stream descriptors; Poll, called repeatedly, drains both pipes and reaps the
 * child once it has ended, and Take hands over the lines gathered. _exitCode stays empty until the
 * child is reaped and running() rests on it, so a child is reaped once, by Poll, Kill or Wait.
 * Under Emscripten the process operations are stubs.
 */
#include "engine/core/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace engine {

ChildProcess::~ChildProcess() {
    Kill();
    Close();
}

bool ChildProcess::Supported() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

std::filesystem::path ChildProcess::ExecutableFolder() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

#ifdef __EMSCRIPTEN__

bool ChildProcess::Start(const std::filesystem::path&, const std::vector<std::string>&,
                         std::string& error) {
    error = "this platform runs no other programs";
    return false;
}
void ChildProcess::Poll() {}
void ChildProcess::Kill() {}
int ChildProcess::Wait() {
    return -1;
}
void ChildProcess::Close() {}
void ChildProcess::Read(Stream&) {}

#else

bool ChildProcess::Start(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments, std::string& error) {
    if (running()) {
        error = "a child is already running";
        return false;
    }
    // An ended child can leave a pipe open here when a process it started still holds the write
    // end, so old descriptors go before new ones come.
    Close();
    _exitCode.reset();
    int out[2], err[2];
    // Close-on-exec keeps these descriptors out of the child; the copies dup2 makes on 1 and 2
    // lose the flag and survive.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (::pipe2(err, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        ::close(out[0]);
        ::close(out[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // A group of its own, so Kill ends whatever copies of itself the child started too.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group numbered as the child's own pid, which is why Kill can signal
    // -_pid.
    posix_spawnattr_setpgroup(&attributes, 0);
    std::vector<std::string> args = {program.string()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must not change until the spawn is over.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string path = program.string();
    const int spawned =
        ::posix_spawn(&_pid, path.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(out[1]);
    ::close(err[1]);
    if (spawned != 0) {
        _pid = -1;
        ::close(out[0]);
        ::close(err[0]);
        error = path + ": " + std::strerror(spawned);
        return false;
    }
    _out.fd = out[0];
    _err.fd = err[0];
    // Only the reading ends become non-blocking; the child's own writes still wait when a pipe is
    // full.
    for (const int fd : {_out.fd, _err.fd}) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    return true;
}

void ChildProcess::Read(Stream& s) {
    if (s.fd < 0) return;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(s.fd, buffer, sizeof buffer);
        if (n > 0) {
            for (ssize_t i = 0; i < n; ++i) {
                if (buffer[i] == '\n') {
                    s.lines.push_back(std::move(s.partial));
                    s.partial.clear();
                } else if (s.partial.size() < kMaxLine) {
                    // Bytes past the limit are dropped until the newline: a 70000-byte line keeps
                    // its first 65536.
                    s.partial += buffer[i];
                }
            }
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) {  // the child closed its end
            if (!s.partial.empty()) s.lines.push_back(std::move(s.partial));
            s.partial.clear();
            ::close(s.fd);
            s.fd = -1;
        }
        return;  // EAGAIN: nothing more for now
    }
}

void ChildProcess::Poll() {
    Read(_out);
    Read(_err);
    if (_pid <= 0 || _exitCode) return;
    int status = 0;
    if (::waitpid(_pid, &status, WNOHANG) != _pid) return;
    // Exit code 3 gives 3; death by SIGKILL, signal 9, gives 128 + 9 = 137.
    _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // What it wrote just before it ended is still in the pipes.
    Read(_out);
    Read(_err);
}

void ChildProcess::Kill() {
    if (!running()) return;
    ::kill(-_pid, SIGKILL);
    int status = 0;
    // Waiting here reaps the child, so no zombie remains; a signal that interrupts the wait only
    // repeats it.
    while (::waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
    }
    _exitCode = 128 + SIGKILL;
}

// Sleeps in poll until a pipe has data or closes, then lets Poll read and reap; gives -1 when
// there is no exit code to return.
int ChildProcess::Wait() {
    while (running()) {
        pollfd fds[2] = {{_out.fd, POLLIN, 0}, {_err.fd, POLLIN, 0}};
        // A closed pipe is left out; with both closed, only the child's end is awaited.
        if (_out.fd < 0 && _err.fd < 0) {
            int status = 0;
            while (::waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
            }
            _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        ::poll(fds, 2, -1);
        Poll();
    }
    return _exitCode.value_or(-1);
}

void ChildProcess::Close() {
    for (Stream* s : {&_out, &_err}) {
        if (s->fd >= 0) ::close(s->fd);
        s->fd = -1;
    }
}

#endif

std::vector<std::string> ChildProcess::Take(Stream& s) {
    std::vector<std::string> lines;
    // The swap empties the stream's list but leaves partial alone, so an unfinished line goes on
    // growing until a later read completes it.
    lines.swap(s.lines);
    return lines;
}

}  // namespace engine
