#pragma once
// Whole-file reads and crash-safe whole-file replacement.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    // Replaces `path` with `contents`: writes a temporary file beside it, syncs it and renames it
    // over the old one, so a crash at any moment leaves either the old or the new file. Creates
    // missing parent folders. On failure returns false and fills `error` (if given); the old file
    // is untouched.
    static bool Write(const std::filesystem::path& path, std::string_view contents,
                      std::string* error = nullptr);
    // The whole file as bytes; nothing when there is no such file, or when something is there
    // that cannot be read (a folder, no permission, an I/O error) or that holds more than
    // `maxBytes`: then `error` (if given) says why, while it is left empty for a file that is
    // simply absent.
    static std::optional<std::string> Read(
        const std::filesystem::path& path, std::string* error = nullptr,
        std::uintmax_t maxBytes = std::numeric_limits<std::uintmax_t>::max());
    // Moves an unreadable file aside to "<name>.unreadable-<time>" beside it, so a fresh one can
    // take its place without losing it. Returns the new path, or nothing when it could not move.
    static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path);
    // Removes the temporary files ("<name>.tmp-<pid>") that writers killed mid-write left in
    // `folder`. Only for the holder of the folder (FolderLock): no other writer is alive then.
    static void RemoveTemporaries(const std::filesystem::path& folder);
};

}  // namespace engine
