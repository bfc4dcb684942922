#pragma once
// A one-shot ping of an IPv4 address that never blocks: an ICMP echo through the system's
// unprivileged ping socket where it allows one, else a TCP connection attempt to a port of the
// address (accepted or refused, either is an answer). Poll isDone() once a frame; the object
// gives up on nothing by itself, so its owner decides how long to wait.
#include <chrono>
#include <string>
#include <string_view>

namespace engine {

class Ping {
public:
    enum class Method { None, Icmp, TcpConnect };

    // Starts at once. An address that is not dotted IPv4 ends the ping without an answer.
    Ping(std::string_view ipv4Address, int probePort);
    ~Ping();
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    // Whether an answer came or the attempt failed; checks the socket without waiting.
    bool isDone();
    // Milliseconds until the answer; negative when there was none (or it is not done).
    int time() const { return time_; }
    Method method() const { return method_; }

private:
    bool StartIcmp(const void* address);
    bool StartTcp(const void* address, int port);
    void End(bool answered);
    void PollIcmp();
    void PollTcp();

    int fd_ = -1;
    Method method_ = Method::None;
    bool done_ = false;
    int time_ = -1;
    unsigned short sequence_ = 0;
    std::chrono::steady_clock::time_point started_;
};

}  // namespace engine
