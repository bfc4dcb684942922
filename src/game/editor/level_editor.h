#pragma once
// The edits a player makes to the session's level, whatever hand makes them (a finger, the
// mouse, a key, a test): place from the palette, pick and select, move, turn, resize, duplicate,
// delete, undo and redo. Each edit is one step of the history. Places are snapped to the grid by
// the caller; sizes stay within what the loader takes.
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "game/editor/editor_palette.h"
#include "game/editor/editor_session.h"

namespace game {

class LevelEditor {
public:
    // The grid: half a unit, a tenth with the fine modifier.
    static constexpr float kStep = 0.5f;
    static constexpr float kFineStep = 0.1f;
    static float Snap(float value, float step);
    static engine::Vec2 Snap(engine::Vec2 p, float step) {
        return {Snap(p.x, step), Snap(p.y, step)};
    }

    explicit LevelEditor(EditorSession& session) : _s(session) {}

    // The palette, read once from the prefab registry.
    static const std::vector<PaletteItem>& Palette();

    // Places palette item `item` at `at` and selects it. A prefab a level holds once is moved
    // there instead (the coin list's three coins in a row from `at`).
    void Place(int item, engine::Vec2 at);

    // What lies under `at`: of everything there, the smallest (a spike on the ground, not the
    // ground), the latest placed among equals.
    std::optional<EditorPick> PickAt(engine::Vec2 at) const;
    // The box a pick covers (centre and size, unturned).
    struct Box {
        engine::Vec2 centre{0, 0};
        engine::Vec2 size{1, 1};
    };
    std::optional<Box> BoxOf(const EditorPick& pick) const;
    // Selects `pick` alone, or adds it to (or, when there, takes it from) the selection; nothing
    // clears it unless adding.
    void Select(std::optional<EditorPick> pick, bool add);
    // Selects every pick whose centre lies between `a` and `b`.
    void SelectBox(engine::Vec2 a, engine::Vec2 b, bool add);
    bool Selected(const EditorPick& pick) const;

    // A drag of the selection: BeginMove, any number of MoveTo (the offset from where it began,
    // already snapped), EndMove; the whole drag is one step.
    void BeginMove();
    void MoveTo(engine::Vec2 offset);
    void EndMove();
    bool moving() const { return _moveFrom.has_value(); }

    // Turns the selection by `degrees` (kept within -180 to 180).
    void Rotate(float degrees);
    // Grows the selection along each axis where `delta` is not 0 (negative: shrinks) by that
    // step, or by a tenth of the side when that is more, within the loader's sides; a row of
    // spikes gains or loses a spike along x instead.
    void Resize(engine::Vec2 delta);
    // Copies of the selection one unit on, selected in its place.
    void Duplicate();
    void Delete();
    bool Undo();
    bool Redo();
    // Renames the level (one step).
    void Rename(std::string name);

    // The marker's place (it then counts for Test).
    void PlaceMarker(engine::Vec2 at);

private:
    // Runs `change` on the document and records what it changed as one step.
    template <class F>
    void Edit(F&& change);
    void Changed();
    std::vector<int> SelectedIds() const;

    EditorSession& _s;
    std::optional<std::vector<DocumentEntry>> _moveFrom;
};

}  // namespace game
