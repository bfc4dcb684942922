#pragma once
// The game's fonts (DejaVu Sans, regular and bold) opened once per pixel size. The font files are
// looked up at run time; when none is found, text is skipped with a single log line.
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

namespace engine {

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font at `pixelSize` (clamped to 1..512), or nullptr when the file is missing.
    TTF_Font* Get(int pixelSize, bool bold);
    bool available(bool bold) const { return !(bold ? boldPath_ : regularPath_).empty(); }

private:
    std::string regularPath_;
    std::string boldPath_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    bool ttfReady_ = false;
};

}  // namespace engine
