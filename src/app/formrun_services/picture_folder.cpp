#include "picture_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace formrun_services {

namespace {

// Closes the descriptor when the scope ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

bool Same(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

std::variant<std::shared_ptr<const std::string>, PictureFolder::Missing> PictureFolder::Read(
    const std::string& name) {
    // O_NOFOLLOW: a link in the folder is refused here, not followed; O_NONBLOCK: a FIFO put
    // there cannot hold the thread (and is refused below as not a regular file).
    const Descriptor file{
        ::open((folder_ / name).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK)};
    struct stat st {};
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return Missing::NoSuchPicture;
    if (static_cast<std::size_t>(st.st_size) > kMaxPictureBytes) return Missing::TooLarge;
    {
        std::lock_guard lock(mutex_);
        const auto it = kept_.find(name);
        if (it != kept_.end() && it->second.device == st.st_dev && it->second.inode == st.st_ino &&
            it->second.size == st.st_size && Same(it->second.modified, st.st_mtim))
            return it->second.bytes;
    }
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    auto shared = std::make_shared<const std::string>(std::move(bytes));
    std::lock_guard lock(mutex_);
    if (const auto it = kept_.find(name); it != kept_.end()) {
        keptBytes_ -= it->second.bytes->size();
        kept_.erase(it);
    }
    if (keptBytes_ + shared->size() <= kMaxKeptBytes) {
        kept_[name] = {st.st_dev, st.st_ino, st.st_size, st.st_mtim, shared};
        keptBytes_ += shared->size();
    }
    return shared;
}

}  // namespace formrun_services
