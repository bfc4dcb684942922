#pragma once
// The commands of formrun-save, over the current Engine's storage and the installed settings.
// Each returns the process exit code: 0 done; 1 when the data is absent, cannot be read, is held
// by a running game, could not be written or is a known key's under another role; 2 when the
// command itself is refused (bad input).
// Messages name the file concerned and start with "formrun-save:".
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

    // Every key with its role and decoded value, one line each (control characters as \xNN).
    int List();
    // The integer as the game reads it, or "absent". A key the game knows must be given its own
    // role: another would decode it with the wrong cipher key.
    int Get(const std::string& key, game::KeyRole role);
    // Writes the integer as the game does, and only once it is on the disk reports success. A
    // key the game knows must be given its own role.
    int Set(const std::string& key, std::int32_t value, game::KeyRole role);
    // The challenge progress file as JSON.
    int Challenges();
    int Encrypt(const std::string& text, game::KeyRole role);
    // The decrypted text, its control characters (the padding) shown as \xNN.
    int Decrypt(const std::string& text, game::KeyRole role);

private:
    // 0 when the preference store could be read, else the message and 1.
    int StoreProblem();
    // 0 when `role` may read or write `key`, else the message and 2 for a key of plain text, 1
    // (naming the key's own role) for one of another role.
    int RoleProblem(const std::string& key, game::KeyRole role);

    const game::Levels& levels_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace formrun_save
