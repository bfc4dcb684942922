/*
 * Polls the values file and passes each changed version to the store. The constructor checks once
 * before its thread starts, and from then on only that thread checks, so the seen time and size
 * need no lock. The mutex guards the stop flag and the applied count.
 */
#include "values_file_watcher.h"

#include <exception>

#include "engine/core/log.h"
#include "services_store.h"
#include "values_file.h"

namespace formrun_services {

ValuesFileWatcher::ValuesFileWatcher(std::filesystem::path file, ServicesStore& store)
    : file_(std::move(file)), store_(store) {
    CheckOnce();
    thread_ = std::thread([this] { Loop(); });
}

ValuesFileWatcher::~ValuesFileWatcher() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

int ValuesFileWatcher::applied() const {
    std::lock_guard lock(mutex_);
    return applied_;
}

void ValuesFileWatcher::CheckOnce() {
    // The reset size matches no real file, so gaining the lead later forces a read even if the
    // file never changed.
    if (!store_.LeadsValuesImport()) {
        // Another server imports the file; should it die, this one reads the file afresh.
        seenSize_ = static_cast<std::uintmax_t>(-1);
        seenTime_ = {};
        return;
    }
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(file_, ec);
    const std::uintmax_t size = ec ? 0 : std::filesystem::file_size(file_, ec);
    if (ec) {
        // Size 0 marks the absence as reported, so the warning isn't repeated at every check.
        if (seenSize_ != 0) engine::Log::Warning("values file {}: not found", file_.string());
        seenSize_ = 0;
        seenTime_ = {};
        return;
    }
    if (time == seenTime_ && size == seenSize_) return;
    // Noted before the read, so a broken version is reported once and not tried again until its
    // time or size changes.
    seenTime_ = time;
    seenSize_ = size;
    try {
        store_.ApplyValues(ValuesFile::Read(file_));
        std::lock_guard lock(mutex_);
        ++applied_;
        engine::Log::Info("values file {}: applied", file_.string());
    } catch (const std::exception& e) {
        engine::Log::Error("values file {}: {}; the values stay as they were", file_.string(),
                           e.what());
    }
}

void ValuesFileWatcher::Loop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, std::chrono::milliseconds(kIntervalMs), [&] { return stopping_; });
        if (stopping_) return;
        // CheckOnce takes this mutex itself to count, so holding it here would deadlock.
        lock.unlock();
        CheckOnce();
        lock.lock();
    }
}

}  // namespace formrun_services
