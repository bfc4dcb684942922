#include "engine/core/quit_signal.h"

#include <signal.h>

#include <atomic>

namespace engine {

namespace {

// Lock-free, so the handler may set it.
std::atomic<int> g_received{0};
static_assert(std::atomic<int>::is_always_lock_free);

void OnSignal(int signal) {
    g_received.store(signal);
}

}  // namespace

void QuitSignal::Install() {
    struct sigaction action {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: the next signal takes the default action (ends the process).
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigset_t quit;
    sigemptyset(&quit);
    sigaddset(&quit, SIGTERM);
    sigaddset(&quit, SIGINT);
    sigprocmask(SIG_UNBLOCK, &quit, nullptr);
}

void QuitSignal::Uninstall() {
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
}

int QuitSignal::Received() {
    return g_received.load(std::memory_order_relaxed);
}

}  // namespace engine
