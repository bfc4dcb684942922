#pragma once
// The game's fonts (DejaVu Sans, regular and bold) opened once per pixel size. The font files are
// looked up at run time; when none is found, text is skipped with a single log line. The font
// renderer starts with the first font asked for, so a run that draws no text never loads it.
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
    // Starts the font renderer once; false when it cannot start.
    bool StartRenderer();

    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    bool ttfTried_ = false;
    bool ttfReady_ = false;
};

}  // namespace engine
