#include "game/level/level_loader.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <functional>
#include <map>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/physics/overlap_count.h"
#include "engine/storage/json_field.h"
#include "game/level/level_bounds_detector.h"
#include "game/level/level_design_objects_manager.h"
#include "game/level/level_fields.h"
#include "game/level/level_layout.h"
#include "game/level/prefab_registry.h"
#include "game/save/game_data.h"
#include "game/save/text_lengths.h"

namespace game {

namespace {

using engine::GameObject;
using engine::JsonError;
using engine::JsonField;

// Refuses a file with more entries than a level may hold, before any is built.
void RequireObjectCount(const JsonField& file, const LevelFileLimits& limits) {
    std::size_t count = 0;
    auto add = [&](const JsonField& list) {
        // Something that is not an array counts as nothing here; the stricter reads in Build deal
        // with it.
        if (list.value().is_array()) count += list.value().size();
    };
    if (const auto objects = file.Optional("objects")) add(*objects);
    if (const auto sections = file.Optional("sections"); sections && sections->value().is_array())
        for (const JsonField& s : sections->Items())
            if (const auto objects = s.Optional("objects")) add(*objects);
    // The total over all lists is what counts: with a limit of 100, 60 level objects and 41 in one
    // section are refused, while exactly 100 pass.
    if (count > static_cast<std::size_t>(limits.maxObjects))
        file.Fail(
            fmt::format("{} objects, more than a level may hold ({})", count, limits.maxObjects));
}

std::size_t ObjectsIn(const GameObject& object) {
    std::size_t count = 1;
    for (int i = 0; i < object.childCount(); ++i) count += ObjectsIn(object.child(i));
    return count;
}

class Builder {
public:
    Builder(std::string file, GameObject& levelRoot, const LevelFileLimits& limits)
        : file_(std::move(file)), root_(levelRoot), limits_(limits) {}

    // Objects made directly under the level root, switched on only once the whole level built.
    std::vector<GameObject*> rootObjects;

    void Entry(const JsonField& entry, GameObject& parent, bool inSection) {
        const JsonField prefabField = entry["prefab"];
        const std::string name = prefabField.Text();
        const Prefab* prefab = PrefabRegistry::Instance().Find(name);
        if (!prefab)
            prefabField.Fail(fmt::format("unknown prefab \"{}\" (known: {})", name,
                                         fmt::join(PrefabRegistry::Instance().Names(), ", ")));
        if (inSection && prefab->placement != PrefabPlacement::Section)
            prefabField.Fail(fmt::format(
                "\"{}\" belongs in the level's own \"objects\", not in a section", name));
        if (prefab->onePerLevel) {
            const auto [first, isFirst] = firstOf_.emplace(prefab->name, entry.path());
            if (!isFirst)
                prefabField.Fail(fmt::format("a level holds one \"{}\" (the first is {})",
                                             prefab->name, first->second));
        }

        // From here on messages read "<file>: <entry path> (<prefab>): <field>: <what>".
        const JsonField own(fmt::format("{}: {} ({})", file_, entry.path(), name), entry.value());
        std::vector<std::string> known = {"prefab", "position", "rotation"};
        known.insert(known.end(), prefab->fields.begin(), prefab->fields.end());
        RequireKnownFields(own, known);
        const engine::Vec2 position = ReadVector2(own["position"]);
        const float rotation = OptionalFloat(own, "rotation", 0, {-360, 360});
        // The prefab's own fields are bounded as it reads them; none it reads may lie beyond
        // the level, even before it does.
        RequireNumbersWithinLevel(own);
        GameObject& into = prefab->placement == PrefabPlacement::Root ? root_ : parent;
        GameObject& object = into.CreateChild(name);
        if (&into == &root_) {
            object.SetActive(false);
            rootObjects.push_back(&object);
        }
        object.transform().setLocalPosition(engine::Vec3(position, 0));
        object.transform().setLocalEulerAngles({0, 0, rotation});
        prefab->build(object, own);
        if (prefab->check) checks_.push_back({prefab, &object, own});
        for (const engine::Collider2D* c :
             object.GetComponentsInChildren<engine::Collider2D>(true)) {
            boxes_.push_back(c->shapeBounds());
            boxOwners_.push_back(own);
        }
        // Every object's behaviours run each frame, those of a spike row's spikes too.
        objects_ += ObjectsIn(object);
        if (objects_ > limits_.maxMadeObjects)
            own["prefab"].Fail(fmt::format(
                "the level's entries make more objects than it may hold ({}; a spike makes 2, "
                "a row of N spikes 2N + 1)",
                limits_.maxMadeObjects));
        // Every collider of the level moves with it each step, switched-on sections' at once.
        if (boxes_.size() > limits_.maxColliders)
            own["prefab"].Fail(fmt::format(
                "one collider more than a level may hold ({}): the physics world moves each of "
                "them every step",
                limits_.maxColliders));
    }

    // Refuses a layout whose colliders overlap so much that the physics world, which checks
    // every overlapping pair each step the level moves, could not keep up.
    void RequireRoomForEachCollider() const {
        const std::size_t maxOverlaps = limits_.maxOverlaps;
        const engine::OverlapCount count = engine::CountOverlaps(boxes_, maxOverlaps);
        if (count.pairs > maxOverlaps)
            boxOwners_[count.busiest]["position"].Fail(fmt::format(
                "its collider overlaps {} others; a level's colliders may overlap in at most {} "
                "pairs (spread them out, or make a row one object with \"count\")",
                count.busiestOverlaps, maxOverlaps));
    }

    // The prefabs' checks against the whole level, once every entry is built.
    void Check(const LevelLayout& layout) const {
        for (const PendingCheck& c : checks_) c.prefab->check(*c.object, c.entry, layout);
    }

private:
    struct PendingCheck {
        const Prefab* prefab;
        const GameObject* object;
        JsonField entry;
    };
    std::string file_;
    GameObject& root_;
    const LevelFileLimits& limits_;
    std::map<std::string, std::string> firstOf_;  // entry path of each one-per-level prefab
    std::vector<PendingCheck> checks_;
    std::size_t objects_ = 0;              // made so far, with their children
    std::vector<engine::Bounds2D> boxes_;  // every collider built, with the entry it came from
    std::vector<JsonField> boxOwners_;
};

// Builds the level of the document `parse` gives (throwing engine::JsonError as it refuses it);
// `file` names it in messages.
GameObject* BuildDocument(const std::string& file, const std::function<nlohmann::json()>& parse,
                          GameObject& levelRoot, std::string& error,
                          const LevelFileLimits& limits) {
    GameObject* level = nullptr;
    Builder builder(file, levelRoot, limits);
    try {
        const nlohmann::json doc = parse();
        const JsonField json(file, doc);
        json.RequireVersion(1);
        RequireKnownFields(json, {"version", "name", "objects", "sections"});
        RequireObjectCount(json, limits);
        level = &levelRoot.CreateChild("Level");
        // Built switched off: nothing wakes up before the whole file has been read.
        level->SetActive(false);
        if (const auto name = json.Optional("name")) level->setName(name->Text(kMaxNameLength));

        GameObject& sections = level->CreateChild("Sections");
        const JsonField sectionList = json["sections"];
        const std::vector<JsonField> sectionItems = sectionList.Items();
        if (sectionItems.empty()) sectionList.Fail("expected at least one section");
        for (std::size_t i = 0; i < sectionItems.size(); ++i) {
            const JsonField& s = sectionItems[i];
            RequireKnownFields(s, {"name", "objects"});
            GameObject& section = sections.CreateChild(
                s.Has("name") ? s["name"].Text(kMaxNameLength) : fmt::format("Section {}", i));
            for (const JsonField& entry : s["objects"].Items()) builder.Entry(entry, section, true);
        }
        if (const auto objects = json.Optional("objects"))
            for (const JsonField& entry : objects->Items()) builder.Entry(entry, *level, false);
        builder.RequireRoomForEachCollider();
        const LevelLayout layout = LevelLayout::Measure(*level);
        builder.Check(layout);
        sections.AddComponent<LevelDesignObjectsManager>();
        level->AddComponent<LevelBoundsDetector>(layout);
    } catch (const JsonError& e) {
        error = e.what();
        if (level) engine::Destroy(*level);
        for (GameObject* o : builder.rootObjects) engine::Destroy(*o);
        return nullptr;
    }
    level->SetActive(true);
    for (GameObject* o : builder.rootObjects) o->SetActive(true);
    return level;
}

}  // namespace

// Index 3 gives levels/level_3.json under the assets folder; whether the file exists is not tested
// here.
std::filesystem::path LevelLoader::LevelFile(int index) {
    return GameData::AssetsFolder() / "levels" / fmt::format("level_{}.json", index);
}

GameObject* LevelLoader::Build(const std::filesystem::path& path, GameObject& levelRoot,
                               std::string& error, const LevelFileLimits& limits) {
    return BuildDocument(
        path.string(),
        [&] {
            return JsonField::ParseFile(path, {limits.maxFileBytes, limits.maxDepth});
        },
        levelRoot, error, limits);
}

bool LevelLoader::Check(std::string_view text, const std::string& file, std::string& error,
                        const LevelFileLimits& limits) {
    // Built for real under a root that stays switched off, so no behaviour of it ever wakes,
    // then thrown away: what is checked is exactly what the level scene would build.
    GameObject& root = GameObject::Create("Level Check");
    root.SetActive(false);
    const bool built =
        BuildDocument(
            file,
            [&] {
                return JsonField::ParseText(text, file, {limits.maxFileBytes, limits.maxDepth});
            },
            root, error, limits) != nullptr;
    engine::Destroy(root);
    return built;
}

}  // namespace game
