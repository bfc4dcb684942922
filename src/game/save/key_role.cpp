/*
 * Translates cipher-key roles to their configuration names and back, through one table indexed by
 * the enum's numeric value.
 */
#include "game/save/key_role.h"

namespace game {

namespace {

// Entry i names the role whose value is i, for instance "coin" at 3 for KeyRole::Coin, so
// reordering or inserting a role needs the same change here.
constexpr std::array<std::string_view, kKeyRoleCount> kNames = {
    "stats",  "challenge-list", "shapes", "coin",      "colour", "settings",
    "volume", "level-stats",    "review", "analytics", "session"};

}  // namespace

std::string_view KeyRoleName(KeyRole role) {
    return kNames[static_cast<std::size_t>(role)];
}

std::optional<KeyRole> ParseKeyRole(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<KeyRole>(i);
    return std::nullopt;
}

const std::array<KeyRole, kKeyRoleCount>& AllKeyRoles() {
    static const std::array<KeyRole, kKeyRoleCount> roles = [] {
        std::array<KeyRole, kKeyRoleCount> r{};
        for (std::size_t i = 0; i < r.size(); ++i) r[i] = static_cast<KeyRole>(i);
        return r;
    }();
    return roles;
}

}  // namespace game
