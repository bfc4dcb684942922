#pragma once
// A shared library opened on first use rather than by the loader at start: a run that never
// plays a sound, codes a picture or draws a letter never maps that library nor the dozens it
// pulls in (the mixer alone brings its MIDI and sound-server backends).
#include <string>

namespace engine {

class SharedLibrary {
public:
    // `file` is the library's run-time name (its soname, as the loader would look it up).
    explicit SharedLibrary(const char* file) : file_(file) {}
    // An opened library stays until the process ends: closing it at exit would only unmap it
    // (and run its destructors) while the process is going away anyway.
    ~SharedLibrary() = default;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Opens the library once and looks up every function `bind` asks for through Find; false
    // (then and on every later call), with why() and a log line, when the library or one of its
    // functions is missing.
    template <class Bind>
    bool Open(Bind&& bind) {
        if (!tried_) {
            tried_ = true;
            ready_ = OpenFile() && bind(*this) && why_.empty();
            if (!ready_) Report();
        }
        return ready_;
    }

    // Sets `function` to the library's function `name`; false (and why()) when it has none.
    template <class F>
    bool Find(F& function, const char* name) {
        function = reinterpret_cast<F>(Lookup(name));
        return function != nullptr;
    }

    // `ok`, else false with `why` as the reason: for a library that must also start.
    bool Check(bool ok, const char* why) {
        if (!ok && why_.empty()) why_ = why;
        return ok;
    }

    const std::string& why() const { return why_; }

private:
    bool OpenFile();
    void* Lookup(const char* name);
    void Report() const;

    const char* file_;
    [[maybe_unused]] void* handle_ = nullptr;  // the browser answers from its table, with none
    bool tried_ = false;
    bool ready_ = false;
    std::string why_;
};

}  // namespace engine
