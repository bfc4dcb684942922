#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

namespace {

std::string TemporaryPrefix(const std::filesystem::path& path) {
    return path.filename().string() + ".tmp-";
}

bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view contents,
                       std::string* error) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // One temporary per process, so two writers never share a half-written file.
    std::filesystem::path temporary = path;
    temporary.replace_filename(TemporaryPrefix(path) + std::to_string(::getpid()));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create " + temporary.string());
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const bool ok = Fail(error, "cannot write " + temporary.string());
            ::close(fd);
            ::unlink(temporary.c_str());
            return ok;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // The data must be on disk before the rename makes it the file, or a power cut could leave
    // the new name pointing at an empty file.
    if (::fdatasync(fd) != 0 || ::close(fd) != 0) {
        const bool ok = Fail(error, "cannot sync " + temporary.string());
        ::unlink(temporary.c_str());
        return ok;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const bool ok = Fail(error, "cannot replace " + path.string());
        ::unlink(temporary.c_str());
        return ok;
    }
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

std::optional<std::filesystem::path> AtomicFile::SetAside(const std::filesystem::path& path) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path base = path;
    base += ".unreadable-";
    base += stamp;
    std::filesystem::path aside = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = base;
        aside += "-";
        aside += std::to_string(n);
    }
    std::filesystem::rename(path, aside, ec);
    if (ec) return std::nullopt;
    return aside;
}

void AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const std::string prefix = TemporaryPrefix(path);
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        char* end = nullptr;
        const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        if (end == name.c_str() + prefix.size() || *end != '\0' || pid <= 0) continue;
        // A writer that is still alive may be about to rename its file: leave it alone.
        const bool mine = pid == ::getpid();
        if (!mine && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) continue;
        std::filesystem::remove(entry.path(), ec);
    }
}

}  // namespace engine
