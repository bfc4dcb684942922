#pragma once
// A level as the editor holds it: the level's name, its sections' names and every entry in file
// order, each with an id that stays with it through every edit (selection and history name
// entries by it). It reads and writes the level file format of level_loader.h; what it writes
// reads back to the same document, so a saved file loaded and saved again is the same bytes.
// Entries keep every field they were read with, those the editor does not touch too.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace game {

struct DocumentEntry {
    // The level's own objects (those that stay on through the whole level), not a section's.
    static constexpr int kLevelObjects = -1;

    int id = 0;
    int section = kLevelObjects;
    nlohmann::json value;  // {"prefab": NAME, "position": [x, y], ...its fields}

    std::string prefab() const;
    // [x, y] of "position" ((0, 0) when it has none).
    engine::Vec2 position() const;
    void setPosition(engine::Vec2 p);
    // "size" as given.
    void setSize(engine::Vec2 size);
    float rotation() const;
    void setRotation(float degrees);
    // The coins of a coin list ("coins"), each [x, y].
    std::vector<engine::Vec2> coins() const;
    void setCoin(std::size_t index, engine::Vec2 p);

    bool operator==(const DocumentEntry& other) const = default;
};

class LevelDocument {
public:
    std::string name;
    std::vector<std::string> sections;
    std::vector<DocumentEntry> entries;

    // A level with one section and nothing in it yet.
    static LevelDocument Empty(std::string name);
    // The document of a level file's text; nothing, with `error`, for text that is not a level
    // file's shape (the loader says what else is wrong when it is saved).
    static std::optional<LevelDocument> Parse(std::string_view text, std::string& error);
    // The level file: "objects" then "sections", one entry a line, each entry's members as the
    // prefab lists them.
    std::string Serialise() const;

    // The entry with `id`, or nullptr.
    DocumentEntry* Find(int id);
    const DocumentEntry* Find(int id) const;
    // Where the entry with `id` stands in `entries` (-1 when none does).
    int IndexOf(int id) const;
    // An id no entry has.
    int NewId() const;
    // The first entry of `prefab`, or nullptr.
    const DocumentEntry* FirstOf(std::string_view prefab) const;

    // Counted up by every change, so what shows the document knows when to draw it again.
    int revision = 0;
};

// A number as the level files write it: whole numbers without a fraction, others as short as
// reads back the same.
std::string LevelNumber(double value);

}  // namespace game
