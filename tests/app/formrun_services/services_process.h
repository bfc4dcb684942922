#pragma once
// formrun-services as a child process on a free loopback port over a data folder of the
// caller's: for loads from another process and for killing it mid-load. The port is read from
// the line the server logs when it listens (within a bounded time); its log is drained on a
// thread of its own so the server never waits on a full pipe.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class ServicesProcess {
public:
    explicit ServicesProcess(const std::filesystem::path& dataDir,
                             std::vector<std::string> extraArguments = {}) {
        int pipeFds[2];
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        std::vector<std::string> args = {FORMRUN_SERVICES_BINARY, "--port", "0", "--data-dir",
                                         dataDir.string()};
        args.insert(args.end(), extraArguments.begin(), extraArguments.end());
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(pipeFds[1], 2);
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        log_ = pipeFds[0];
        const std::regex listening(R"(formrun-services on https?://[^:]+:(\d+))");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::string seen;
        std::smatch m;
        while (!std::regex_search(seen, m, listening)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd p{log_, POLLIN, 0};
            char buffer[4096];
            ssize_t n = 0;
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0 ||
                (n = ::read(log_, buffer, sizeof buffer)) <= 0) {
                Kill9();
                throw std::runtime_error("formrun-services did not start: " + seen);
            }
            seen.append(buffer, static_cast<std::size_t>(n));
        }
        port_ = std::stoi(m[1]);
        drain_ = std::thread([fd = log_] {
            char buffer[4096];
            while (::read(fd, buffer, sizeof buffer) > 0) {
            }
        });
    }
    ~ServicesProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (drain_.joinable()) drain_.join();
        ::close(log_);
    }
    ServicesProcess(const ServicesProcess&) = delete;
    ServicesProcess& operator=(const ServicesProcess&) = delete;

    int port() const { return port_; }
    pid_t pid() const { return pid_; }

    // Ends the server at once, as a crash or a power switch would end its process.
    void Kill9() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
    int log_ = -1;
    int port_ = 0;
    std::thread drain_;
};

}  // namespace testing_support
