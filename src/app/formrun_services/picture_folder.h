#pragma once
// The pictures the server hands out: regular files directly inside one folder. A name that is a
// symbolic link (or anything but a regular file) is not served, wherever it points. A picture
// is read once and its bytes shared by every answer until the file changes.
#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>

namespace formrun_services {

class PictureFolder {
public:
    static constexpr std::size_t kMaxPictureBytes = 8 << 20;
    static constexpr std::size_t kMaxKeptBytes = 64 << 20;

    enum class Missing { NoSuchPicture, TooLarge };

    explicit PictureFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The picture's bytes; `name` must already be a plain file name (no separators).
    std::variant<std::shared_ptr<const std::string>, Missing> Read(const std::string& name);

private:
    struct Kept {
        dev_t device;
        ino_t inode;
        off_t size;
        timespec modified;
        std::shared_ptr<const std::string> bytes;
    };

    std::filesystem::path folder_;
    std::mutex mutex_;
    std::map<std::string, Kept> kept_;
    std::size_t keptBytes_ = 0;
};

}  // namespace formrun_services
