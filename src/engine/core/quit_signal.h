#pragma once
// SIGTERM and SIGINT as a request to quit: the frame loop ends the run after the current frame,
// so the modules shut down in order and nothing saved is lost. A second signal ends the process
// at once, as without the handler.
namespace engine {

class QuitSignal {
public:
    // Installs the handlers (once per process; the game's entry point calls it).
    static void Install();
    // The signal that asked to quit, or 0.
    static int Received();
};

}  // namespace engine
