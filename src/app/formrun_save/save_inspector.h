#pragma once
// The commands of formrun-save, over the current Engine's storage and the installed settings.
// Each returns the process exit code: 0 done, 1 absent, 2 refused (bad input or unreadable data).
#include <cstdint>
#include <ostream>
#include <string>

#include "game/save/key_role.h"
#include "game/save/levels.h"

namespace formrun_save {

class SaveInspector {
public:
    // `levels` names the per-level keys; `out` gets results, `err` explanations.
    SaveInspector(const game::Levels& levels, std::ostream& out, std::ostream& err);

    // Every key with its role and decoded value, one line each.
    int List();
    // The integer as the game reads it, or "absent".
    int Get(const std::string& key, game::KeyRole role);
    // Writes the integer as the game does.
    int Set(const std::string& key, std::int32_t value, game::KeyRole role);
    // The challenge progress file as JSON.
    int Challenges();
    int Encrypt(const std::string& text, game::KeyRole role);
    // The decrypted text, its control characters (the padding) shown as \xNN.
    int Decrypt(const std::string& text, game::KeyRole role);

private:
    const game::Levels& levels_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace formrun_save
