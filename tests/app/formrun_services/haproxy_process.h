/*
 * Generates a proxy configuration for a set of backend ports, starts haproxy on a free loopback
 * port and holds the process for the object's lifetime. The constructor returns only after a probe
 * connection succeeds, so callers can use the port at once. It throws if the configuration script
 * fails, the process ends early or the wait runs out.
 */
#pragma once
// haproxy in front of formrun-services instances, with the configuration deploy/haproxy-config
// makes, as a child process; stopped at the end. Ready once it accepts connections (bounded).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/formrun_services/postgres_cluster.h"
#include "app/formrun_services/raw_http_client.h"

namespace testing_support {

class HaproxyProcess {
public:
    HaproxyProcess(const std::filesystem::path& folder, const std::vector<int>& instancePorts)
        : port_(FreeLoopbackPort()) {
        const std::filesystem::path config = folder / "haproxy.cfg";
        std::string command =
            (std::filesystem::path(FORMRUN_SOURCE_DIR) / "deploy" / "haproxy-config").string();
        command += ' ';
        command += std::to_string(port_);
        for (int p : instancePorts) {
            command += ' ';
            command += std::to_string(p);
        }
        // The script prints the configuration and the shell redirects it into the file. With port
        // 8000 and instances 9001 and 9002, its arguments are "8000 9001 9002".
        if (std::system((command + " >" + config.string()).c_str()) != 0)
            throw std::runtime_error("deploy/haproxy-config failed");
        // The option -db keeps haproxy in the foreground, so this pid is the one to signal and
        // wait for later.
        pid_ = ::fork();
        if (pid_ == 0) {
            ::execlp("haproxy", "haproxy", "-db", "-q", "-f", config.c_str(), nullptr);
            ::_exit(127);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;) {
            try {
                RawHttpClient probe(port_, 1);
                return;
            } catch (const std::exception&) {
            }
            // With WNOHANG, waitpid gives 0 while the child still runs. Any other result means it
            // has ended, for example with 127 when haproxy is not installed, and waiting out the
            // 30 seconds would be pointless.
            if (std::chrono::steady_clock::now() > deadline ||
                ::waitpid(pid_, nullptr, WNOHANG) != 0)
                throw std::runtime_error("haproxy did not start");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~HaproxyProcess() {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    // A copy would signal and wait for the same pid a second time.
    HaproxyProcess(const HaproxyProcess&) = delete;
    HaproxyProcess& operator=(const HaproxyProcess&) = delete;

    int port() const { return port_; }

private:
    int port_;
    pid_t pid_ = 0;
};

}  // namespace testing_support
