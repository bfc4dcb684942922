/*
 * Keeps the newest contents of each file in memory and writes them to disk behind the callers.
 * Write stores a snapshot and queues the file's name; WriterLoop, or the caller itself where there
 * is no thread, takes names off the queue in WriteQueuedLocked and writes each snapshot with the
 * mutex released. That one mutex guards the file records, the queue and the status. Once
 * savingOff_ holds a reason nothing more is queued, though reads still see what was written in
 * this run.
 */
#include "engine/storage/save_files.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#ifdef __EMSCRIPTEN__
#include "engine/storage/browser_storage.h"
#endif

namespace engine {

namespace {

// A browser page has one thread, and its files live in memory until the page puts them in the
// browser's storage: there the writes are made at once, and a flush hands them to that storage.
#ifdef __EMSCRIPTEN__
constexpr bool kWriterThread = false;
#else
// With the thread, Write and FlushSoon only queue and return; without it, they do the disk work
// before returning.
constexpr bool kWriterThread = true;
#endif

}  // namespace

// A read-only run creates no folder and takes no lock, so it can look into a folder another
// process holds. The reason is set directly because StopSaving would log it as an error.
SaveFiles::SaveFiles(std::filesystem::path folder, Access access) : folder_(std::move(folder)) {
    if (access == Access::ReadOnly) {
        savingOff_ = "opened for reading only";
        return;
    }
    Claim();
}

SaveFiles::~SaveFiles() {
    // The order matters: a last try for everything unsaved, then the stop flag, then the join, so
    // the thread is gone before the members it uses. The flag is set under the mutex, or the
    // writer could check it, miss the change and sleep through the wake-up.
    Flush();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
}

// The steps build on each other: the lock needs an existing folder, clearing temporaries needs the
// lock, and the writer starts last. If a step fails, writes_ stays false and no thread exists.
void SaveFiles::Claim() {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        StopSaving("cannot create the data folder " + folder_.string() + ": " + ec.message());
        return;
    }
    std::string error;
    if (const FolderLock::Result taken = lock_.Take(folder_, error);
        taken != FolderLock::Result::Taken) {
        inUse_ = taken == FolderLock::Result::InUse;
        // The owner of the run says so when the folder is in use: it exits rather than play.
        if (inUse_)
            savingOff_ = error;
        else
            StopSaving(error);
        return;
    }
    // Holding the folder, no other writer is alive: every temporary left here is a dead one's.
    AtomicFile::RemoveTemporaries(folder_);
    writes_ = true;
    if (kWriterThread) writer_ = std::thread(&SaveFiles::WriterLoop, this);
}

// Call with mutex_ held, since it may insert. A new record is not `known`, meaning the disk has
// not been consulted yet.
SaveFiles::File& SaveFiles::FileOf(std::string_view name) {
    auto it = files_.find(name);
    if (it == files_.end()) it = files_.emplace(std::string(name), File{}).first;
    return it->second;
}

std::optional<std::string> SaveFiles::Read(std::string_view name, std::string* error) {
    if (error) error->clear();
    {
        std::lock_guard lock(mutex_);
        const File& f = FileOf(name);
        // The memory copy may be newer than the file, whose write can still be queued. Known
        // without contents means there is no such file.
        if (f.known) return f.latest ? std::optional<std::string>(*f.latest) : std::nullopt;
    }
    // Only the first read of a file goes to the disk; it is not written before it is known.
    std::string why;
    std::optional<std::string> text = AtomicFile::Read(PathOf(name), &why);
    std::lock_guard lock(mutex_);
    if (!why.empty()) {
        // Saving stops for every file, not just this one. The record stays unknown, so the next
        // Read tries the disk again.
        StopSavingLocked(PathOf(name).string() + " cannot be read (" + why + ")");
        if (error) *error = why;
        return std::nullopt;
    }
    File& f = FileOf(name);
    // The mutex was free during the disk read; if a Write came in then, its contents remain the
    // latest.
    if (!f.known) {
        f.known = true;
        if (text) f.latest = std::make_shared<const std::string>(*text);
    }
    return text;
}

bool SaveFiles::Exists(std::string_view name) {
    {
        std::lock_guard lock(mutex_);
        const File& f = FileOf(name);
        if (f.known) return f.latest != nullptr;
    }
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling link counts as existing.
    return std::filesystem::exists(std::filesystem::symlink_status(PathOf(name), ec));
}

bool SaveFiles::Write(std::string_view name, std::string contents) {
    auto snapshot = std::make_shared<const std::string>(std::move(contents));
    std::unique_lock lock(mutex_);
    File& f = FileOf(name);
    // Unchanged contents cost no disk write. If an earlier write of them failed, the copy is still
    // in `queued` and waits for a flush.
    if (f.known && f.latest && *f.latest == *snapshot) return savingOff_.empty();
    f.known = true;
    f.latest = snapshot;
    if (!savingOff_.empty()) return false;
    // Replaces a snapshot not yet written, so three quick writes of one file may reach the disk as
    // just the last. inQueue keeps its name in the queue once.
    f.queued = std::move(snapshot);
    if (!f.inQueue) {
        queue_.emplace_back(name);
        f.inQueue = true;
    }
    wake_.notify_one();
    if (!kWriterThread) WriteQueuedLocked(lock);
    return true;
}

std::optional<std::filesystem::path> SaveFiles::SetAside(std::string_view name) {
    std::unique_lock lock(mutex_);
    if (!savingOff_.empty()) return std::nullopt;
    File& f = FileOf(name);
    // A write under way could put the file back after it was moved, so it has to finish first.
    idle_.wait(lock, [&] { return !f.writing; });
    std::optional<std::filesystem::path> aside = AtomicFile::SetAside(PathOf(name));
    if (aside) {
        setAside_.push_back(*aside);
        ++statusChanges_;
        f.known = true;
        f.latest = nullptr;
        // The name may remain in queue_; WriteQueuedLocked passes over a name without a snapshot.
        f.queued = nullptr;
    }
    return aside;
}

// A snapshot whose name is neither queued nor being written is one whose last write failed.
void SaveFiles::RequeueFailedLocked() {
    if (!writes_) return;
    for (auto& [name, f] : files_)
        if (f.queued && !f.inQueue && !f.writing) {
            queue_.push_back(name);
            f.inQueue = true;
        }
    wake_.notify_one();
}

void SaveFiles::FlushSoon() {
    std::unique_lock lock(mutex_);
    RequeueFailedLocked();
    if (!kWriterThread) WriteQueuedLocked(lock);
}

bool SaveFiles::Flush() {
    std::unique_lock lock(mutex_);
    RequeueFailedLocked();
    if (!kWriterThread) WriteQueuedLocked(lock);
    // An empty queue is not enough: the writer takes a name off before it writes, so writerBusy_
    // covers the file in hand.
    if (writer_.joinable()) idle_.wait(lock, [&] { return queue_.empty() && !writerBusy_; });
#ifdef __EMSCRIPTEN__
    if (writes_) BrowserStorage::Persist();
#endif
    // A snapshot left after the wait is one that could not be written.
    for (const auto& [name, f] : files_)
        if (f.queued) return false;
    return savingOff_.empty();
}

void SaveFiles::StopSaving(const std::string& reason) {
    std::lock_guard lock(mutex_);
    StopSavingLocked(reason);
}

void SaveFiles::StopSavingLocked(const std::string& reason) {
    // The first reason stands. Waiting snapshots are dropped below, but `latest` stays, so reads
    // keep working.
    if (!savingOff_.empty()) return;
    savingOff_ = reason;
    ++statusChanges_;
    Log::Error("{}; nothing is saved in this run", reason);
    for (auto& [name, f] : files_) f.queued = nullptr;
}

std::string SaveFiles::savingOff() const {
    std::lock_guard lock(mutex_);
    return savingOff_;
}

std::string SaveFiles::failingWrite() const {
    std::lock_guard lock(mutex_);
    for (const auto& [name, f] : files_)
        if (f.queued && !f.loggedError.empty())
            return PathOf(name).string() + " not saved (" + f.loggedError + ")";
    return {};
}

std::vector<std::filesystem::path> SaveFiles::setAside() const {
    std::lock_guard lock(mutex_);
    return setAside_;
}

void SaveFiles::WriterLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        // Stopping alone does not end the loop; what is queued is written first.
        if (queue_.empty()) return;  // stopping, with nothing left to write
        WriteQueuedLocked(lock);
    }
}

// Enters and returns with the lock held, releasing it only around the disk write. `f` is used
// across that gap, so records in files_ must not be erased or moved.
void SaveFiles::WriteQueuedLocked(std::unique_lock<std::mutex>& lock) {
    while (!queue_.empty()) {
        const std::string name = std::move(queue_.front());
        queue_.pop_front();
        File& f = files_.find(name)->second;
        // Cleared before the write, so a Write() during it queues the name again and the newer
        // copy gets its own turn.
        f.inQueue = false;
        Snapshot snapshot = std::move(f.queued);
        if (snapshot) {
            f.writing = writerBusy_ = true;
            const std::filesystem::path path = PathOf(name);
            lock.unlock();
            std::string error;
            const bool ok = AtomicFile::Write(path, *snapshot, &error);
            lock.lock();
            f.writing = writerBusy_ = false;
            if (ok) {
                if (!f.loggedError.empty()) {
                    Log::Info("{} is saved again", path.string());
                    ++statusChanges_;
                }
                f.loggedError.clear();
            } else {
                // Unless a newer copy came meanwhile, this one waits for the next flush.
                if (!f.queued && savingOff_.empty()) f.queued = std::move(snapshot);
                // The same error again is neither logged nor counted as a status change, so a full
                // disk does not fill the log at each retry.
                if (error != f.loggedError)
                    Log::Error("{} not saved ({}); kept in memory and tried again later",
                               path.string(), error);
                if (error != f.loggedError) ++statusChanges_;
                f.loggedError = std::move(error);
            }
        }
        // Wakes Flush and SetAside, whose conditions are then checked again under the mutex.
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace engine
