#pragma once
// What the fuzz targets share: a temporary folder for the files they write, removed at exit,
// and the input as text.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzz_support {

// A folder of this process's own, made on first use and removed when the process ends.
inline const std::filesystem::path& Folder() {
    static const struct Made {
        std::filesystem::path path;
        Made() {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "formrun-fuzz-XXXXXX").string();
            path = ::mkdtemp(pattern.data());
        }
        ~Made() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } made;
    return made.path;
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Writes `text` to `name` in the folder and returns its path.
inline std::filesystem::path WriteFile(const std::string& name, std::string_view text) {
    const std::filesystem::path path = Folder() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    return path;
}

}  // namespace fuzz_support
