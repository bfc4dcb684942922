#pragma once
// Whole-file reads and crash-safe whole-file replacement.
#include <filesystem>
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
    // The whole file as bytes, or nothing when it does not exist or cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& path);
    // Moves an unreadable file aside to "<name>.unreadable-<time>" beside it, so a fresh one can
    // take its place without losing it. Returns the new path, or nothing when it could not move.
    static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path);
    // Removes temporary files left beside `path` by writers that died mid-write.
    static void RemoveStaleTemporaries(const std::filesystem::path& path);
};

}  // namespace engine
