// The touch script of --input: any text is read or refused with a message, never a crash.
#include "fuzz_support.h"
#include "game/scenes/touch_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    game::TouchScript script;
    std::string error;
    if (!game::TouchScript::Parse(fuzz_support::Text(data, size), "script.txt", script, error) &&
        error.empty())
        __builtin_trap();  // a refusal always says why
    return 0;
}
