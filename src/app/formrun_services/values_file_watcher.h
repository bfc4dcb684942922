#pragma once
// Reads the values file at start and again whenever it changes (its time or size), on a thread
// of its own, and hands every readable version to the store. A version that cannot be read is
// reported and the values stay as they were. Of many servers on one database only the one the
// store elects reads the file; another takes over when it goes.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace formrun_services {

class ServicesStore;

class ValuesFileWatcher {
public:
    static constexpr int kIntervalMs = 250;

    // Applies the file once now (a missing or broken file is reported, not fatal), then
    // watches it.
    ValuesFileWatcher(std::filesystem::path file, ServicesStore& store);
    ~ValuesFileWatcher();
    ValuesFileWatcher(const ValuesFileWatcher&) = delete;
    ValuesFileWatcher& operator=(const ValuesFileWatcher&) = delete;

    // How many versions of the file have been applied.
    int applied() const;

private:
    void CheckOnce();
    void Loop();

    std::filesystem::path file_;
    ServicesStore& store_;
    std::filesystem::file_time_type seenTime_{};
    std::uintmax_t seenSize_ = static_cast<std::uintmax_t>(-1);
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    int applied_ = 0;
    std::thread thread_;
};

}  // namespace formrun_services
