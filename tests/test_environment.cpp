// Every test process runs without a display or a sound device, whatever the machine has.
#include <cstdlib>

namespace {

const bool kHeadlessDrivers = [] {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}();

}  // namespace
