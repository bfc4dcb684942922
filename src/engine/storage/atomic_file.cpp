/*
 * Reads whole files and replaces them by way of a temporary in the same folder. A write creates
 * the temporary, fills, syncs and closes it, then renames it over the target; a failure reported
 * after the creation removes the temporary again. A read tells an absent file from an unreadable
 * one by whether the error text stays empty. The clean-up finds leftovers by name alone, so the
 * name Write builds and the pattern IsTemporaryName accepts must change together.
 */
#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>

namespace engine {

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";

// Reads errno, so it has to run before any clean-up call that could overwrite it; that is why
// callers keep its result, which is false, and close and unlink afterwards.
bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

// Whether `name` is "<file>.tmp-<digits>", the temporary of an AtomicFile::Write.
bool IsTemporaryName(std::string_view name) {
    // The last mark counts, so "a.tmp-b.tmp-12" is judged by its "12". A mark at the very start
    // has no file name before it and is refused.
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0) return false;
    const std::string_view digits = name.substr(mark + kTemporaryMark.size());
    if (digits.empty()) return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view contents,
                       std::string* error) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // One temporary per process, so two writers never share a half-written file.
    std::filesystem::path temporary = path;
    // Beside the target, because a rename cannot cross file systems. O_TRUNC below empties a
    // leftover from an earlier process that had the same id.
    temporary += std::string(kTemporaryMark) + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create " + temporary.string());
    const char* data = contents.data();
    std::size_t left = contents.size();
    // A write may take only part of the data: if 4 of 10 bytes go out, the next turn offers the
    // remaining 6. Empty contents skip the loop and give an empty file.
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A return of 0 sets no errno, so without this the message would quote some earlier
            // error.
            if (n == 0) errno = ENOSPC;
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
    if (::fdatasync(fd) != 0) {
        const bool ok = Fail(error, "cannot sync " + temporary.string());
        ::close(fd);
        ::unlink(temporary.c_str());
        return ok;
    }
    // Closing can still report a failed write, so the old file is not replaced until it succeeds.
    if (::close(fd) != 0) {
        const bool ok = Fail(error, "cannot close " + temporary.string());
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

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path, std::string* error,
                                            std::uintmax_t maxBytes) {
    if (error) error->clear();
    // Non-blocking, so a named pipe in the file's place cannot hang the reader.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Nothing there (also when a parent is a plain file): an absent file, not an error.
        if (errno != ENOENT && errno != ENOTDIR) Fail(error, "cannot open");
        return std::nullopt;
    }
    struct stat info {};
    std::optional<std::string> text;
    if (::fstat(fd, &info) != 0) {
        Fail(error, "cannot examine");
    } else if (!S_ISREG(info.st_mode)) {
        // Opening a folder for reading succeeds, so it is caught here and not at the open.
        if (error) *error = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
    } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        if (error) *error = fmt::format("it holds more than {} bytes", maxBytes);
    } else {
        // Set before reading, so an empty file returns an empty string and not the nothing that
        // stands for failure.
        text.emplace();
        text->reserve(static_cast<std::size_t>(info.st_size));
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                Fail(error, "cannot read");
                text.reset();
                break;
            }
            if (n == 0) break;
            text->append(buffer, static_cast<std::size_t>(n));
            // A file still growing as it is read.
            if (text->size() > maxBytes) {
                if (error) *error = fmt::format("it holds more than {} bytes", maxBytes);
                text.reset();
                break;
            }
        }
    }
    ::close(fd);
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
    // A rename would silently replace an earlier file set aside in the same second, so a taken
    // name gets "-2", then "-3". If the check itself fails, exists gives false, the loop ends and
    // the rename decides.
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = base;
        aside += "-";
        aside += std::to_string(n);
    }
    std::filesystem::rename(path, aside, ec);
    if (ec) return std::nullopt;
    return aside;
}

void AtomicFile::RemoveTemporaries(const std::filesystem::path& folder) {
    std::error_code ec;
    // A folder that cannot be opened gives an empty range, so nothing happens. Subfolders are not
    // entered, and a file that cannot be removed is passed over.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!IsTemporaryName(entry.path().filename().string())) continue;
        if (!entry.is_regular_file(ec)) continue;
        std::filesystem::remove(entry.path(), ec);
    }
}

}  // namespace engine
