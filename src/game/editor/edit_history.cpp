/*
 * Works out the difference between two states of a level's entries and replays it in either
 * direction. Between lists the changes in an order that Apply walks forwards to redo and in
 * reverse to undo, so the stored indices fit only when steps are taken in turn. EditHistory keeps
 * two stacks: Record adds to the first, and Undo and Redo apply the top edit of one and move it to
 * the other.
 */
#include "game/editor/edit_history.h"

#include <algorithm>
#include <map>

namespace game {

// Entries are matched by id, so ids must be unique within each list. With ids 1, 2, 3 before and
// 1, 3, 4 now, the changes are the removal of 2 at index 1, then the addition of 4 at index 2.
LevelEdit LevelEdit::Between(const std::vector<DocumentEntry>& before, const LevelDocument& doc) {
    LevelEdit edit;
    std::map<int, const DocumentEntry*> now;
    for (const DocumentEntry& e : doc.entries) now[e.id] = &e;
    std::map<int, std::size_t> was;
    for (std::size_t i = 0; i < before.size(); ++i) was[before[i].id] = i;
    // Removals from the last, so each index is where the entry stood when it goes; then the
    // changed and added entries from the first, each where it stands once the ones before it are
    // in place.
    for (std::size_t i = before.size(); i-- > 0;)
        if (!now.count(before[i].id))
            edit._changes.push_back({static_cast<int>(i), before[i], std::nullopt});
    for (std::size_t i = 0; i < doc.entries.size(); ++i) {
        const DocumentEntry& e = doc.entries[i];
        const auto it = was.find(e.id);
        if (it == was.end())
            edit._changes.push_back({static_cast<int>(i), std::nullopt, e});
        else if (!(before[it->second] == e))
            edit._changes.push_back({static_cast<int>(i), before[it->second], e});
    }
    return edit;
}

void LevelEdit::Apply(LevelDocument& doc, bool forwards) const {
    // Removal and replacement find the entry by id; the index matters only for insertion. A change
    // with both sides empty would break the last branch, and Between makes none.
    auto step = [&](const Change& c, const std::optional<DocumentEntry>& from,
                    const std::optional<DocumentEntry>& to) {
        if (from && !to) {
            const int i = doc.IndexOf(from->id);
            if (i >= 0) doc.entries.erase(doc.entries.begin() + i);
        } else if (!from && to) {
            const auto at = std::min(static_cast<std::size_t>(c.index), doc.entries.size());
            doc.entries.insert(doc.entries.begin() + static_cast<std::ptrdiff_t>(at), *to);
        } else if (DocumentEntry* e = doc.Find(to->id)) {
            *e = *to;
        }
    };
    if (forwards)
        for (const Change& c : _changes) step(c, c.before, c.after);
    else
        for (auto it = _changes.rbegin(); it != _changes.rend(); ++it)
            step(*it, it->after, it->before);
    if (_name) doc.name = forwards ? _name->second : _name->first;
    // Raised by an undo too, so the revision does not go back with the content.
    ++doc.revision;
}

void EditHistory::Record(LevelEdit edit) {
    if (edit.empty()) return;
    _undone.clear();
    // Typing a name is one step, however many letters it takes.
    if (!_done.empty() && _done.back().renamesOnly() && edit.renamesOnly()) {
        // The earlier step keeps its first name: "A" to "Ab", then "Ab" to "Abc", becomes "A" to
        // "Abc", and one undo restores "A".
        _done.back()._name->second = edit._name->second;
        return;
    }
    _done.push_back(std::move(edit));
    if (_done.size() > kMaxSteps) _done.pop_front();
}

bool EditHistory::Undo(LevelDocument& doc) {
    if (_done.empty()) return false;
    _done.back().Apply(doc, false);
    _undone.push_back(std::move(_done.back()));
    _done.pop_back();
    return true;
}

bool EditHistory::Redo(LevelDocument& doc) {
    if (_undone.empty()) return false;
    _undone.back().Apply(doc, true);
    _done.push_back(std::move(_undone.back()));
    _undone.pop_back();
    return true;
}

void EditHistory::Clear() {
    _done.clear();
    _undone.clear();
}

}  // namespace game
