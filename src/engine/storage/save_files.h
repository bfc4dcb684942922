#pragma once
// The files of the persistent data folder as this run sees them. A file is read from the disk
// once; after that, and after every write, the run's copy in memory is the truth. Writes never
// wait for the disk: they change the copy at once and a single writer thread puts the newest
// copy of each file on the disk behind the game (AtomicFile: temporary, sync, rename), so no
// frame or physics step waits on a synced write. In a browser page, which has one thread and
// keeps its files in memory, writes are made at once and Flush hands the folder to the browser's
// lasting storage (BrowserStorage). Changes that arrive while a write is running
// are folded into one; a file's writes reach the disk in order and never return to an older copy.
//
// A write that fails keeps its copy in memory, is logged once with the file and the reason, and
// is tried again at the next Flush(). A file that exists but cannot be read switches saving off
// for the run, so it is never written over.
//
// Every member may be called from any thread (the app's background notification can arrive on
// a system thread); the game calls them from its main thread.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/storage/folder_lock.h"

namespace engine {

class SaveFiles {
public:
    enum class Access {
        Write,     // creates the folder, holds it against other writers, writes behind
        ReadOnly,  // only reads: creates, locks, moves and writes nothing
    };

    SaveFiles(std::filesystem::path folder, Access access);
    // Flushes, then stops the writer.
    ~SaveFiles();
    SaveFiles(const SaveFiles&) = delete;
    SaveFiles& operator=(const SaveFiles&) = delete;

    // The contents of the file `name` in the folder; nothing when it is absent, or when it
    // exists but cannot be read: then `error` (if given) says why, and saving is switched off.
    std::optional<std::string> Read(std::string_view name, std::string* error = nullptr);
    // Whether anything is there (an unreadable file counts: it must not be replaced).
    bool Exists(std::string_view name);
    // Makes `contents` the file's new contents: at once for Read, on the disk soon. Contents
    // equal to the current ones write nothing. False when saving is off (the copy in memory is
    // still changed, so the run plays on with it).
    bool Write(std::string_view name, std::string contents);
    // Moves a damaged file aside ("<name>.unreadable-<time>") so that a fresh one can take its
    // place without losing it. Nothing when saving is off or the file could not be moved.
    std::optional<std::filesystem::path> SetAside(std::string_view name);
    // Waits until every write made before it is on the disk, trying failed writes again. True
    // when every change of this run is on the disk.
    bool Flush();
    // Tries failed writes again and returns at once: the writer is already on the rest.
    void FlushSoon();

    // Switches saving off for the rest of the run; the reason is logged once.
    void StopSaving(const std::string& reason);
    // Why nothing is saved in this run, or empty while saving works.
    std::string savingOff() const;
    // The last failure of a write still waiting to be tried again ("<file> not saved
    // (<reason>)"), or empty when every write so far has reached the disk or is on its way.
    std::string failingWrite() const;
    // Where the files set aside in this run were moved, in order.
    std::vector<std::filesystem::path> setAside() const;
    // Grows whenever what savingOff(), failingWrite() or setAside() say may have changed; read
    // without a lock, so a frame can ask it every time.
    std::uint64_t statusChanges() const { return statusChanges_.load(); }
    // Another process holds the folder (a second game on the same saves).
    bool inUse() const { return inUse_; }
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path PathOf(std::string_view name) const { return folder_ / name; }

private:
    using Snapshot = std::shared_ptr<const std::string>;
    struct File {
        bool known = false;  // `latest` holds what the run knows the file to be
        Snapshot latest;     // the run's copy (null: absent)
        Snapshot queued;     // newest copy not yet taken by the writer (kept after a failure)
        bool inQueue = false;
        bool writing = false;
        std::string loggedError;  // the failure last logged, so each is logged once
    };

    void Claim();
    void WriterLoop();
    // Writes every queued copy, oldest change first (the writer thread, or the caller where
    // there is none).
    void WriteQueuedLocked(std::unique_lock<std::mutex>& lock);
    void RequeueFailedLocked();
    void StopSavingLocked(const std::string& reason);
    File& FileOf(std::string_view name);

    const std::filesystem::path folder_;
    FolderLock lock_;
    bool inUse_ = false;

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // work for the writer, or time to stop
    std::condition_variable idle_;  // the writer has nothing left to do
    std::map<std::string, File, std::less<>> files_;
    std::deque<std::string> queue_;  // names of files with a copy waiting, oldest change first
    bool writerBusy_ = false;
    bool stopping_ = false;
    bool writes_ = false;  // the folder is held: changes go to the disk
    std::string savingOff_;
    std::vector<std::filesystem::path> setAside_;
    std::atomic<std::uint64_t> statusChanges_{0};
    std::thread writer_;
};

}  // namespace engine
