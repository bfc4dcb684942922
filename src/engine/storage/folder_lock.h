#pragma once
// One writer per data folder: the process that holds the lock is the only one that writes there.
// Two games on one folder would each overwrite the other's progress (the last writer wins).
#include <filesystem>
#include <string>

namespace engine {

class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    enum class Result { Taken, InUse, Failed };
    // Takes `folder` (which must exist) for this process until the lock is destroyed or the
    // process ends, however it ends. InUse when another process holds it; Failed when the folder
    // cannot be opened or locked. `error` then says why.
    Result Take(const std::filesystem::path& folder, std::string& error);

private:
    int fd_ = -1;
};

}  // namespace engine
