#pragma once
// Undo and redo over a level document: each step is an edit, the entries it changed as they were
// before and after it (an entry added has no before, one removed no after), never a copy of the
// whole level. Steps past kMaxSteps drop the oldest.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "game/editor/level_document.h"

namespace game {

class LevelEdit {
public:
    struct Change {
        int index = 0;  // where the entry stands (before for a removal, after otherwise)
        std::optional<DocumentEntry> before;
        std::optional<DocumentEntry> after;
    };

    // The edit that takes `doc` from `before` (entries as they were) to what it holds now.
    static LevelEdit Between(const std::vector<DocumentEntry>& before, const LevelDocument& doc);

    bool empty() const { return _changes.empty() && !_name; }
    // The level's name: from the first to the second.
    void Rename(std::string from, std::string to) { _name = {{std::move(from), std::move(to)}}; }

    bool renamesOnly() const { return _changes.empty() && _name; }

    // Applies the edit forwards (redo) or backwards (undo).
    void Apply(LevelDocument& doc, bool forwards) const;

private:
    friend class EditHistory;
    std::vector<Change> _changes;
    std::optional<std::pair<std::string, std::string>> _name;
};

class EditHistory {
public:
    static constexpr std::size_t kMaxSteps = 200;

    // Records an edit already made to the document; the steps that could be redone are gone.
    void Record(LevelEdit edit);
    bool Undo(LevelDocument& doc);
    bool Redo(LevelDocument& doc);
    std::size_t undoSteps() const { return _done.size(); }
    std::size_t redoSteps() const { return _undone.size(); }
    void Clear();

private:
    std::deque<LevelEdit> _done;
    std::vector<LevelEdit> _undone;
};

}  // namespace game
