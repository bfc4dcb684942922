/*
 * Applies the editor's actions to the session's document and selection. Most changes go through
 * Edit, which compares the entries before and after, records the difference in the history and
 * calls Changed to mark the level unsaved and drop what no longer holds. A drag is split into
 * BeginMove, repeated MoveTo and EndMove, so it becomes one history step however many moves it
 * had. A pick names an entry by id, or one coin by id and index, and BoxOf turns it into the box
 * that tapping, box selection and drawing share.
 */
#include "game/editor/level_editor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/level/level_fields.h"

namespace game {

namespace {

using nlohmann::json;

// The row of spikes one entry may hold (as the spike prefab reads "count").
constexpr int kMaxSpikeRow = 64;
// Coins placed together stand this far apart.
constexpr float kCoinGap = 3;

// The entry's own "size" if it is a pair of numbers, else the prefab's default. For a spike that
// is the size of one spike, so the width is multiplied by the count: 1 by 1 with a count of 4
// gives 4 by 1.
engine::Vec2 SizeOf(const DocumentEntry& e) {
    const std::string prefab = e.prefab();
    engine::Vec2 size = EditorPalette::DefaultSize(prefab);
    const auto it = e.value.find("size");
    if (it != e.value.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() &&
        (*it)[1].is_number())
        size = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    if (prefab == "spike") size.x *= static_cast<float>(e.value.value("count", 1));
    return size;
}

// Brings an angle into the range above -180 up to and including 180: 270 becomes -90, -180 becomes
// 180, and 360 becomes 0.
float Degrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

}  // namespace

float LevelEditor::Snap(float value, float step) {
    // Whole tenths, so a snapped place is written as the short number it is.
    const float tenths = std::round(step * 10);
    // With a step of 0.5, tenths is 5 and 3.3 becomes round(6.6) * 5 / 10 = 3.5. The step must
    // round to at least one tenth, or this divides by zero.
    return static_cast<float>(std::round(value * 10 / tenths) * tenths / 10);
}

const std::vector<PaletteItem>& LevelEditor::Palette() {
    static const std::vector<PaletteItem> items = EditorPalette::Items();
    return items;
}

template <class F>
void LevelEditor::Edit(F&& change) {
    // The copy must be taken before the change runs, as the history step is worked out from the
    // two states. The change itself can then alter entries freely without recording anything.
    const std::vector<DocumentEntry> before = _s.document.entries;
    change();
    _s.history.Record(LevelEdit::Between(before, _s.document));
    Changed();
}

// Needed after every finished change to the document. The verified script belongs to the level as
// saved, so any edit discards it, and newArmed is cleared so that New has to be pressed again.
void LevelEditor::Changed() {
    ++_s.document.revision;
    _s.savedSinceEdit = false;
    _s.newArmed = false;
    _s.verifiedScript.reset();
    // A pick whose entry is gone (undone, deleted) leaves the selection.
    std::erase_if(_s.selection, [&](const EditorPick& p) { return !_s.document.Find(p.id); });
}

void LevelEditor::Place(int item, engine::Vec2 at) {
    const auto& palette = Palette();
    if (item < 0 || item >= static_cast<int>(palette.size())) return;
    json entry = palette[static_cast<std::size_t>(item)].entry;
    const std::string prefab = entry["prefab"].get<std::string>();
    // For a prefab allowed once per level, placing it again moves the one already there and keeps
    // its id and fields.
    const DocumentEntry* existing =
        EditorPalette::OnePerLevel(prefab) ? _s.document.FirstOf(prefab) : nullptr;
    int id = existing ? existing->id : _s.document.NewId();
    Edit([&] {
        DocumentEntry placed;
        if (existing) {
            placed = *existing;
        } else {
            placed.id = id;
            placed.value = entry;
            if (EditorPalette::LevelWide(prefab)) {
                placed.section = DocumentEntry::kLevelObjects;
            } else {
                // With the section of the nearest entry in a section, else the last section.
                placed.section = static_cast<int>(_s.document.sections.size()) - 1;
                // Distance is measured along x only. The test is strict, so of two equally near
                // entries the earlier one decides.
                float nearest = std::numeric_limits<float>::max();
                for (const DocumentEntry& e : _s.document.entries)
                    if (e.section != DocumentEntry::kLevelObjects &&
                        std::abs(e.position().x - at.x) < nearest) {
                        nearest = std::abs(e.position().x - at.x);
                        placed.section = e.section;
                    }
            }
        }
        // The coins carry the level coordinates, so the entry itself stays at (0, 0). Placed at
        // (10, 2), the first three coins go to x = 10, 13 and 16. setCoin only replaces, so the
        // palette's entry has to bring the coins with it.
        if (prefab == "coin_list") {
            placed.setPosition({0, 0});
            for (std::size_t i = 0; i < 3; ++i)
                placed.setCoin(i, {at.x + kCoinGap * static_cast<float>(i), at.y});
        } else {
            placed.setPosition(at);
        }
        if (existing)
            *_s.document.Find(id) = placed;
        else
            _s.document.entries.push_back(placed);
    });
    // A coin list is selected by its first coin, since its coins are picked one by one.
    _s.selection = {{id, prefab == "coin_list" ? 0 : -1}};
}

// Gives nothing for an entry or coin that no longer exists, which matters because Changed drops
// picks by entry id and does not check the coin index. The box ignores the entry's rotation.
std::optional<LevelEditor::Box> LevelEditor::BoxOf(const EditorPick& pick) const {
    const DocumentEntry* e = _s.document.Find(pick.id);
    if (!e) return std::nullopt;
    if (pick.coin >= 0) {
        const std::vector<engine::Vec2> coins = e->coins();
        if (pick.coin >= static_cast<int>(coins.size())) return std::nullopt;
        return Box{coins[static_cast<std::size_t>(pick.coin)], {1, 1}};
    }
    return Box{e->position(), SizeOf(*e)};
}

// The smallest thing under the point wins, so a spike in front of a large block can be reached. On
// equal areas the later entry wins, because the comparison allows equality. The area is that of
// the real size, not of the widened hit box.
std::optional<EditorPick> LevelEditor::PickAt(engine::Vec2 at) const {
    std::optional<EditorPick> best;
    float bestArea = std::numeric_limits<float>::max();
    auto consider = [&](EditorPick pick) {
        const std::optional<Box> box = BoxOf(pick);
        if (!box) return;
        const engine::Vec2 d = glm::abs(at - box->centre);
        // Something thinner than a finger is still hit within a quarter unit.
        const engine::Vec2 half = glm::max(box->size * 0.5f, engine::Vec2(0.25f));
        const float area = box->size.x * box->size.y;
        if (d.x <= half.x && d.y <= half.y && area <= bestArea) {
            best = pick;
            bestArea = area;
        }
    };
    for (const DocumentEntry& e : _s.document.entries) {
        if (e.prefab() == "coin_list") {
            for (int i = 0; i < static_cast<int>(e.coins().size()); ++i) consider({e.id, i});
        } else {
            consider({e.id, -1});
        }
    }
    return best;
}

bool LevelEditor::Selected(const EditorPick& pick) const {
    return std::find(_s.selection.begin(), _s.selection.end(), pick) != _s.selection.end();
}

// When adding, a pick that is already selected is removed instead, so tapping it again toggles it.
// A tap on nothing clears the selection unless adding.
void LevelEditor::Select(std::optional<EditorPick> pick, bool add) {
    if (!add) _s.selection.clear();
    if (!pick) return;
    if (add && Selected(*pick))
        std::erase(_s.selection, *pick);
    else
        _s.selection.push_back(*pick);
}

// The corners may come in any order. A thing is taken when its centre lies in the box, even if its
// edges stick out.
void LevelEditor::SelectBox(engine::Vec2 a, engine::Vec2 b, bool add) {
    if (!add) _s.selection.clear();
    const engine::Vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    for (const DocumentEntry& e : _s.document.entries) {
        std::vector<EditorPick> picks;
        if (e.prefab() == "coin_list")
            for (int i = 0; i < static_cast<int>(e.coins().size()); ++i) picks.push_back({e.id, i});
        else
            picks.push_back({e.id, -1});
        for (const EditorPick& p : picks) {
            const engine::Vec2 c = BoxOf(p)->centre;
            if (c.x >= lo.x && c.x <= hi.x && c.y >= lo.y && c.y <= hi.y && !Selected(p))
                _s.selection.push_back(p);
        }
    }
}

// Several coins of one list give its id once, so an action on entries is not applied to the list
// twice.
std::vector<int> LevelEditor::SelectedIds() const {
    std::vector<int> ids;
    for (const EditorPick& p : _s.selection)
        if (std::find(ids.begin(), ids.end(), p.id) == ids.end()) ids.push_back(p.id);
    return ids;
}

void LevelEditor::BeginMove() {
    _moveFrom = _s.document.entries;
}

// The offset counts from where the drag began, not from the last call: offsets of 1 and then 3
// leave an entry 3 away, not 4.
void LevelEditor::MoveTo(engine::Vec2 offset) {
    if (!_moveFrom) return;
    for (const EditorPick& p : _s.selection) {
        const int i = _s.document.IndexOf(p.id);
        if (i < 0) continue;
        // One index serves both lists, so no entry may be added or removed between BeginMove and
        // EndMove.
        const DocumentEntry& from = (*_moveFrom)[static_cast<std::size_t>(i)];
        DocumentEntry& e = _s.document.entries[static_cast<std::size_t>(i)];
        if (p.coin >= 0) {
            const std::vector<engine::Vec2> coins = from.coins();
            if (p.coin < static_cast<int>(coins.size()))
                e.setCoin(static_cast<std::size_t>(p.coin),
                          coins[static_cast<std::size_t>(p.coin)] + offset);
        } else {
            e.setPosition(from.position() + offset);
        }
    }
    // Only the drawing needs to follow during the drag; the unsaved mark and the rest wait for
    // EndMove.
    ++_s.document.revision;
}

void LevelEditor::EndMove() {
    if (!_moveFrom) return;
    _s.history.Record(LevelEdit::Between(*_moveFrom, _s.document));
    // Ends the drag: MoveTo and EndMove do nothing until the next BeginMove.
    _moveFrom.reset();
    Changed();
}

// Coin lists are skipped, as their coins have places of their own. A turn that ends at 0 removes
// the field.
void LevelEditor::Rotate(float degrees) {
    Edit([&] {
        for (const int id : SelectedIds())
            if (DocumentEntry* e = _s.document.Find(id); e && e->prefab() != "coin_list")
                e->setRotation(Degrees(e->rotation() + degrees));
    });
}

void LevelEditor::Resize(engine::Vec2 delta) {
    Edit([&] {
        for (const int id : SelectedIds()) {
            DocumentEntry* e = _s.document.Find(id);
            if (!e) continue;
            const std::string prefab = e->prefab();
            engine::Vec2 d = delta;
            // For a prefab with a count, a sideways resize adds or removes one item whatever the
            // size of the delta. Setting d.x to 0 afterwards keeps the width of the single item
            // unchanged.
            if (EditorPalette::TakesField(prefab, "count") && d.x != 0) {
                const int count =
                    std::clamp(e->value.value("count", 1) + (d.x > 0 ? 1 : -1), 1, kMaxSpikeRow);
                // A missing count reads as 1, so 1 is not stored.
                if (count == 1)
                    e->value.erase("count");
                else
                    e->value["count"] = count;
                d.x = 0;
            }
            if (!EditorPalette::TakesField(prefab, "size") || (d.x == 0 && d.y == 0)) continue;
            engine::Vec2 size = SizeOf(*e);
            // SizeOf gave the width of the whole row, while "size" stores one spike.
            if (prefab == "spike") size.x /= static_cast<float>(e->value.value("count", 1));
            // A tenth of the side at a time when that is more than a step: the ground grows
            // to a level's length in a few presses.
            const float step = std::max(std::abs(d.x), std::abs(d.y));
            for (int axis = 0; axis < 2; ++axis) {
                if (d[axis] == 0) continue;
                // With a step of 1, a side of 40 changes by 4, while a side of 3 gives Snap(0.3,
                // 1) = 0 and so changes by the step itself.
                const float by = std::max(step, Snap(size[axis] / 10, step));
                size[axis] = std::clamp(Snap(size[axis] + (d[axis] > 0 ? by : -by), step),
                                        std::max(step, kMinSide), kMaxSide);
            }
            e->setSize(size);
        }
    });
}

void LevelEditor::Duplicate() {
    std::vector<EditorPick> copies;
    Edit([&] {
        for (const int id : SelectedIds()) {
            const DocumentEntry* e = _s.document.Find(id);
            if (!e || EditorPalette::OnePerLevel(e->prefab())) continue;
            // Copied by value before push_back, which may move the entries and leave e dangling.
            // The new id is taken only after earlier copies are in the list, so each copy gets its
            // own.
            DocumentEntry copy = *e;
            copy.id = _s.document.NewId();
            copy.setPosition(e->position() + engine::Vec2(1, 0));
            _s.document.entries.push_back(copy);
            copies.push_back({copy.id, -1});
        }
    });
    // The copies become the selection, ready to be moved; if nothing could be copied the old
    // selection stays.
    if (!copies.empty()) _s.selection = copies;
}

void LevelEditor::Delete() {
    // Works on whole entries, so deleting with one coin picked removes its entire list.
    const std::vector<int> ids = SelectedIds();
    Edit([&] {
        std::erase_if(_s.document.entries, [&](const DocumentEntry& e) {
            return std::find(ids.begin(), ids.end(), e.id) != ids.end();
        });
    });
    _s.selection.clear();
}

// Undoing counts as a change like any other: the level becomes unsaved and loses its script even
// if it is back to the saved content.
bool LevelEditor::Undo() {
    if (!_s.history.Undo(_s.document)) return false;
    Changed();
    return true;
}

bool LevelEditor::Redo() {
    if (!_s.history.Redo(_s.document)) return false;
    Changed();
    return true;
}

// Edit compares entries only and would miss a new name, so this step is built by hand, before the
// old name is overwritten.
void LevelEditor::Rename(std::string name) {
    if (name == _s.document.name) return;
    LevelEdit edit;
    edit.Rename(_s.document.name, name);
    _s.document.name = std::move(name);
    _s.history.Record(std::move(edit));
    Changed();
}

// The marker belongs to the session and not to the document, so placing it adds no history step
// and leaves the level as saved as it was.
void LevelEditor::PlaceMarker(engine::Vec2 at) {
    _s.marker.placed = true;
    _s.marker.at = at;
}

}  // namespace game
