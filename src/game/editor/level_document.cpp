/*
 * Turns level file text into a list of entries with ids, and that list back into text. Parse
 * checks only the outer shape and keeps each entry's JSON whole; the accessors then read and write
 * that JSON directly, giving a default where a field is missing or of the wrong type. Serialise
 * groups the entries by section and uses its own writer, which fixes the order of members and the
 * form of numbers so that equal documents give equal text. Nothing here raises the revision:
 * whoever changes a document does that.
 */
#include "game/editor/level_document.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/storage/json_field.h"
#include "game/level/level_fields.h"
#include "game/level/prefab_registry.h"

namespace game {

namespace {

using nlohmann::json;

// As the loader reads them.
constexpr std::uintmax_t kMaxBytes = 16u << 20;
// Parse hands both limits to the JSON reader, which applies them before any of the level is looked
// at.
constexpr int kMaxDepth = 16;

// Anything but exactly two numbers reads as (0, 0), so one bad pair does not stop the rest from
// being read.
engine::Vec2 PairOf(const json& v) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return {0, 0};
    return {v[0].get<float>(), v[1].get<float>()};
}

// A float as the shortest decimal that reads back as it: 3.3f is written "3.3", not the
// double nearest to the float.
double Decimal(float f) {
    return std::stod(fmt::format("{}", f));
}

json Pair(engine::Vec2 p) {
    return json::array({Decimal(p.x), Decimal(p.y)});
}

// Declared ahead because lists and objects write their members through it, and it calls them in
// turn.
std::string Write(const json& v);

std::string WriteList(const json& v) {
    std::string out = "[";
    for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + Write(v[i]);
    return out + "]";
}

// The members of an entry in the order a reader expects them: what it is, where, how turned,
// then its prefab's own fields as the prefab lists them, then anything else.
std::vector<std::string> MemberOrder(const json& entry) {
    std::vector<std::string> order = {"prefab", "position", "rotation"};
    if (entry.contains("prefab") && entry["prefab"].is_string())
        if (const Prefab* p = PrefabRegistry::Instance().Find(entry["prefab"].get<std::string>()))
            order.insert(order.end(), p->fields.begin(), p->fields.end());
    // Fields the entry lacks are skipped, and a prefab field that repeats one of the first three
    // is written once.
    std::vector<std::string> out;
    for (const std::string& key : order)
        if (entry.contains(key) && std::find(out.begin(), out.end(), key) == out.end())
            out.push_back(key);
    // The remaining members come in the JSON object's own order, sorted by key, so the output does
    // not depend on how the file had them.
    for (const auto& [key, value] : entry.items())
        if (std::find(out.begin(), out.end(), key) == out.end()) out.push_back(key);
    return out;
}

std::string WriteObject(const json& v) {
    std::string out = "{";
    bool first = true;
    // Objects nested inside an entry come through here too, and are ordered by the same rule.
    for (const std::string& key : MemberOrder(v)) {
        out += (first ? "" : ", ") + json(key).dump() + ": " + Write(v[key]);
        first = false;
    }
    return out + "}";
}

std::string Write(const json& v) {
    // Only floating-point values need the level's number form; integers, strings, booleans and
    // null are already right as dumped.
    if (v.is_number_float()) return LevelNumber(v.get<double>());
    if (v.is_array()) return WriteList(v);
    if (v.is_object()) return WriteObject(v);
    return v.dump();
}

std::string WriteEntries(const std::vector<const DocumentEntry*>& entries,
                         const std::string& indent) {
    // An empty list stays on one line. Otherwise a comma follows each entry but the last, since
    // JSON allows no trailing one.
    if (entries.empty()) return "[]";
    std::string out = "[\n";
    for (std::size_t i = 0; i < entries.size(); ++i)
        out += indent + "  " + Write(entries[i]->value) + (i + 1 < entries.size() ? ",\n" : "\n");
    return out + indent + "]";
}

}  // namespace

std::string LevelNumber(double value) {
    // The checks come before the cast because converting a non-finite or too large double to long
    // long is undefined. Below 1e15 whole numbers are exact in both types: 2.0 is written "2", and
    // 2.5 goes to the dump below.
    if (std::isfinite(value) && std::abs(value) < 1e15 && value == std::floor(value))
        return fmt::format("{}", static_cast<long long>(value));
    return json(value).dump();
}

std::string DocumentEntry::prefab() const {
    const auto it = value.find("prefab");
    return it != value.end() && it->is_string() ? it->get<std::string>() : std::string();
}

engine::Vec2 DocumentEntry::position() const {
    const auto it = value.find("position");
    return it == value.end() ? engine::Vec2(0, 0) : PairOf(*it);
}

void DocumentEntry::setPosition(engine::Vec2 p) {
    value["position"] = Pair(p);
}

void DocumentEntry::setSize(engine::Vec2 size) {
    value["size"] = Pair(size);
}

float DocumentEntry::rotation() const {
    const auto it = value.find("rotation");
    return it != value.end() && it->is_number() ? it->get<float>() : 0.0f;
}

void DocumentEntry::setRotation(float degrees) {
    // A missing rotation reads as 0, so zero is stored by removing the field; an entry turned and
    // turned back has no leftover "rotation": 0.
    if (degrees == 0)
        value.erase("rotation");
    else
        value["rotation"] = Decimal(degrees);
}

std::vector<engine::Vec2> DocumentEntry::coins() const {
    std::vector<engine::Vec2> out;
    const auto it = value.find("coins");
    if (it == value.end() || !it->is_array()) return out;
    // A malformed coin becomes (0, 0) and is not dropped, so indices here match those setCoin
    // uses.
    for (const json& c : *it) out.push_back(PairOf(c));
    return out;
}

void DocumentEntry::setCoin(std::size_t index, engine::Vec2 p) {
    json& list = value["coins"];
    // Replaces a coin but never adds one: an index past the end is ignored.
    if (list.is_array() && index < list.size()) list[index] = Pair(p);
}

LevelDocument LevelDocument::Empty(std::string name) {
    LevelDocument doc;
    doc.name = std::move(name);
    doc.sections = {"Start"};
    return doc;
}

std::optional<LevelDocument> LevelDocument::Parse(std::string_view text, std::string& error) {
    const std::optional<json> file = engine::ParseJsonText(text, {kMaxBytes, kMaxDepth}, &error);
    if (!file) return std::nullopt;
    auto fail = [&](std::string why) -> std::optional<LevelDocument> {
        error = std::move(why);
        return std::nullopt;
    };
    // The object check comes first because value() throws on anything else. A missing version
    // gives null, which is not 1, so that file is refused too.
    if (!file->is_object() || file->value("version", json()) != json(1))
        return fail("not a level file of version 1");
    LevelDocument doc;
    if (const auto name = file->find("name"); name != file->end() && name->is_string())
        doc.name = name->get<std::string>();
    // NewId looks at the entries taken so far, so ids run 1, 2, 3 in file order, the level's own
    // objects first.
    auto take = [&](const json& list, int section) {
        if (!list.is_array()) return false;
        for (const json& e : list) {
            if (!e.is_object()) return false;
            doc.entries.push_back({doc.NewId(), section, e});
        }
        return true;
    };
    // "objects" may be left out, but "sections" below may not.
    if (const auto objects = file->find("objects"); objects != file->end())
        if (!take(*objects, DocumentEntry::kLevelObjects))
            return fail("\"objects\": expected a list of entries");
    const auto sections = file->find("sections");
    if (sections == file->end() || !sections->is_array())
        return fail("\"sections\": expected a list of sections");
    // An unnamed section is named by its index from 0, as the size is read before the name is
    // added: an unnamed third section becomes "Section 2".
    for (const json& s : *sections) {
        if (!s.is_object()) return fail("\"sections\": expected a list of sections");
        const auto name = s.find("name");
        doc.sections.push_back(name != s.end() && name->is_string()
                                   ? name->get<std::string>()
                                   : fmt::format("Section {}", doc.sections.size()));
        // The section's name is already in the list, so its index is the size less one. A section
        // without "objects" is an empty one.
        if (!take(s.value("objects", json::array()), static_cast<int>(doc.sections.size()) - 1))
            return fail(fmt::format("sections[{}].objects: expected a list of entries",
                                    doc.sections.size() - 1));
    }
    return doc;
}

std::string LevelDocument::Serialise() const {
    // Keeps the entries' relative order within a section. An entry's section has to be
    // kLevelObjects or an index into sections, as no other value is asked for and such an entry
    // would not be written.
    auto of = [&](int section) {
        std::vector<const DocumentEntry*> list;
        for (const DocumentEntry& e : entries)
            if (e.section == section) list.push_back(&e);
        return list;
    };
    std::string out = "{\n  \"version\": 1,\n  \"name\": " + json(name).dump() + ",\n";
    out += "  \"objects\": " + WriteEntries(of(DocumentEntry::kLevelObjects), "  ") + ",\n";
    out += "  \"sections\": [\n";
    for (std::size_t i = 0; i < sections.size(); ++i) {
        out += "    {\"name\": " + json(sections[i]).dump() +
               ", \"objects\": " + WriteEntries(of(static_cast<int>(i)), "    ") + "}" +
               (i + 1 < sections.size() ? ",\n" : "\n");
    }
    return out + "  ]\n}\n";
}

// The pointer leads into entries, so adding or removing an entry can make it invalid; keep the id
// across such changes.
DocumentEntry* LevelDocument::Find(int id) {
    const int i = IndexOf(id);
    return i < 0 ? nullptr : &entries[static_cast<std::size_t>(i)];
}

const DocumentEntry* LevelDocument::Find(int id) const {
    const int i = IndexOf(id);
    return i < 0 ? nullptr : &entries[static_cast<std::size_t>(i)];
}

int LevelDocument::IndexOf(int id) const {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].id == id) return static_cast<int>(i);
    return -1;
}

// One more than the highest id present, and 1 for an empty document: ids 1 and 4 give 5. Gaps are
// not filled.
int LevelDocument::NewId() const {
    int id = 1;
    for (const DocumentEntry& e : entries) id = std::max(id, e.id + 1);
    return id;
}

const DocumentEntry* LevelDocument::FirstOf(std::string_view prefab) const {
    for (const DocumentEntry& e : entries)
        if (e.prefab() == prefab) return &e;
    return nullptr;
}

}  // namespace game
