#pragma once
// Level objects by name. Each prefab registers itself from its own source file with a
// PrefabRegistration, saying where its objects go in a level and how one is built from its entry
// in a level file. A renamed prefab keeps its old name as an alias so older level files load.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/storage/json_field.h"
#include "game/level/level_layout.h"

namespace game {

// Where the level loader puts the objects of a prefab.
enum class PrefabPlacement {
    Section,  // inside its section (switched on and off with it)
    Level,    // a direct child of the level itself, listed in the level's own objects
    Root,     // a direct child of the level root (the moving platform), listed likewise
};

struct Prefab {
    std::string name;
    PrefabPlacement placement = PrefabPlacement::Section;
    // Fills `object` (already named, placed at the entry's position and rotation) from the
    // entry's own fields, with defaults for those it leaves out. Throws engine::JsonError for a
    // malformed field.
    void (*build)(engine::GameObject& object, const engine::JsonField& entry) = nullptr;
    // Fields the entry may carry besides "prefab", "position" and "rotation"; any other field is
    // refused as a typo. Numbers among them are bounded by the ranges `build` reads them with,
    // and in any case to the level's extent (level_fields.h).
    std::vector<std::string> fields;
    std::vector<std::string> aliases;
    // At most one per level; a second entry is refused (the game looks such objects up by tag and
    // would use only the first, or mix up what each saves).
    bool onePerLevel = false;
    // Checks the built object against the whole level once every entry is built, throwing
    // engine::JsonError through `entry` for what no player could reach. May be empty.
    void (*check)(const engine::GameObject& object, const engine::JsonField& entry,
                  const LevelLayout& layout) = nullptr;
};

class PrefabRegistry {
public:
    // The registry of the process (filled before main by the registrations).
    static PrefabRegistry& Instance();

    void Register(Prefab prefab);
    // The prefab called `name` (or formerly called so), or nullptr.
    const Prefab* Find(std::string_view name) const;
    // Every registered name, sorted (for messages).
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Prefab, std::less<>> prefabs_;
    std::map<std::string, std::string, std::less<>> aliases_;
};

// Registers a prefab when its source file is loaded:
//   const PrefabRegistration kSpike{"spike", PrefabPlacement::Section, BuildSpike, {"size"}};
// or, for a prefab with more to say:
//   const PrefabRegistration kCoinList{{.name = "coin_list", ..., .onePerLevel = true, ...}};
struct PrefabRegistration {
    explicit PrefabRegistration(Prefab prefab) {
        PrefabRegistry::Instance().Register(std::move(prefab));
    }
    PrefabRegistration(std::string name, PrefabPlacement placement,
                       void (*build)(engine::GameObject&, const engine::JsonField&),
                       std::vector<std::string> fields, std::vector<std::string> aliases = {}) {
        PrefabRegistry::Instance().Register({.name = std::move(name),
                                             .placement = placement,
                                             .build = build,
                                             .fields = std::move(fields),
                                             .aliases = std::move(aliases),
                                             .onePerLevel = false,
                                             .check = nullptr});
    }
};

}  // namespace game
