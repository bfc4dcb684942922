#include "game/level/level_loader.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/storage/json_field.h"
#include "game/level/level_design_objects_manager.h"
#include "game/level/level_fields.h"
#include "game/level/prefab_registry.h"
#include "game/save/game_data.h"

namespace game {

namespace {

using engine::GameObject;
using engine::JsonField;

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

class Builder {
public:
    Builder(std::string file, GameObject& levelRoot) : file_(std::move(file)), root_(levelRoot) {}

    // Objects made directly under the level root, switched on only once the whole level built.
    std::vector<GameObject*> rootObjects;

    void Entry(const JsonField& entry, GameObject& parent, bool inSection) {
        const JsonField prefabField = entry["prefab"];
        const std::string name = prefabField.Text();
        const Prefab* prefab = PrefabRegistry::Instance().Find(name);
        if (!prefab)
            prefabField.Fail(fmt::format("unknown prefab \"{}\" (known: {})", name,
                                         Joined(PrefabRegistry::Instance().Names())));
        if (inSection && prefab->placement != PrefabPlacement::Section)
            prefabField.Fail(fmt::format(
                "\"{}\" belongs in the level's own \"objects\", not in a section", name));

        // From here on messages read "<file>: <entry path> (<prefab>): <field>: <what>".
        const JsonField own(fmt::format("{}: {} ({})", file_, entry.path(), name), entry.value());
        for (const auto& item : entry.value().items()) {
            const std::string& key = item.key();
            if (key == "prefab" || key == "position" || key == "rotation") continue;
            if (std::find(prefab->fields.begin(), prefab->fields.end(), key) ==
                prefab->fields.end())
                own[key].Fail(prefab->fields.empty()
                                  ? std::string("unknown field (this prefab takes none)")
                                  : "unknown field (this prefab takes: " + Joined(prefab->fields) +
                                        ")");
        }
        GameObject& into = prefab->placement == PrefabPlacement::Root ? root_ : parent;
        GameObject& object = into.CreateChild(name);
        if (&into == &root_) {
            object.SetActive(false);
            rootObjects.push_back(&object);
        }
        object.transform().setLocalPosition(engine::Vec3(ReadVector2(own["position"]), 0));
        object.transform().setLocalEulerAngles({0, 0, OptionalFloat(own, "rotation", 0)});
        prefab->build(object, own);
    }

private:
    std::string file_;
    GameObject& root_;
};

}  // namespace

std::filesystem::path LevelLoader::LevelFile(int index) {
    return GameData::AssetsFolder() / "levels" / fmt::format("level_{}.json", index);
}

GameObject* LevelLoader::Build(const std::filesystem::path& path, GameObject& levelRoot,
                               std::string& error) {
    GameObject* level = nullptr;
    Builder builder(path.string(), levelRoot);
    try {
        const nlohmann::json doc = JsonField::ParseFile(path);
        const JsonField file(path.string(), doc);
        file.RequireVersion(1);
        level = &levelRoot.CreateChild("Level");
        // Built switched off: nothing wakes up before the whole file has been read.
        level->SetActive(false);
        if (const auto name = file.Optional("name")) level->setName(name->Text());

        GameObject& sections = level->CreateChild("Sections");
        const JsonField sectionList = file["sections"];
        const std::vector<JsonField> sectionItems = sectionList.Items();
        if (sectionItems.empty()) sectionList.Fail("expected at least one section");
        for (std::size_t i = 0; i < sectionItems.size(); ++i) {
            const JsonField& s = sectionItems[i];
            GameObject& section = sections.CreateChild(
                s.Has("name") ? s["name"].Text() : fmt::format("Section {}", i));
            for (const JsonField& entry : s["objects"].Items()) builder.Entry(entry, section, true);
        }
        if (const auto objects = file.Optional("objects"))
            for (const JsonField& entry : objects->Items()) builder.Entry(entry, *level, false);
        sections.AddComponent<LevelDesignObjectsManager>();
    } catch (const engine::JsonError& e) {
        error = e.what();
        if (level) engine::Destroy(*level);
        for (GameObject* o : builder.rootObjects) engine::Destroy(*o);
        return nullptr;
    }
    level->SetActive(true);
    for (GameObject* o : builder.rootObjects) o->SetActive(true);
    return level;
}

}  // namespace game
