#pragma once
// SIGTERM and SIGINT as a request to quit: the frame loop ends the run after the current frame,
// so the modules shut down in order and nothing saved is lost. A second signal ends the process
// at once, as without the handler.
namespace engine {

class QuitSignal {
public:
    // Installs the handlers (once per process; the game's entry point calls it first of all) and
    // unblocks both signals, so one already waiting, or a mask inherited from the parent, is
    // taken by the handler too.
    static void Install();
    // Gives both signals their default action back (ending the process at once).
    static void Uninstall();
    // The signal that asked to quit, or 0.
    static int Received();
};

}  // namespace engine
