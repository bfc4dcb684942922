#include "engine/storage/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include "engine/storage/browser_storage.h"
#endif

namespace engine {

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the descriptor releases the lock
}

FolderLock::Result FolderLock::Take(const std::filesystem::path& folder, std::string& error) {
    if (fd_ >= 0) return Result::Taken;
#ifdef __EMSCRIPTEN__
    // A page's folder is its own memory: the page holds the browser's saves for it, or not.
    if (!BrowserStorage::HeldByThisPage()) {
        error = "the saves are in use by the game in another tab";
        return Result::InUse;
    }
#endif
    // The lock sits on the folder itself, so no lock file is left among the player's files.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + folder.string() + ": " + std::strerror(errno);
        return Result::Failed;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const bool busy = errno == EWOULDBLOCK;
        error = busy ? folder.string() + " is in use by another running game"
                     : "cannot lock " + folder.string() + ": " + std::strerror(errno);
        ::close(fd);
        return busy ? Result::InUse : Result::Failed;
    }
    fd_ = fd;
    return Result::Taken;
}

}  // namespace engine
