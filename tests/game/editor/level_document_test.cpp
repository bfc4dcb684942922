// The editor's level document against the loader's format: every shipped level reads and writes
// back to the same bytes from its second writing on, keeps what it says, and still loads; every
// prefab of the registry is in the palette and placeable; every edit undoes and redoes exactly.
#include "game/editor/level_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "engine/core/engine_fixture.h"
#include "game/save/save_fixture.h"
#include "game/editor/level_editor.h"
#include "game/editor/test_level.h"
#include "game/level/level_loader.h"
#include "game/level/prefab_registry.h"
#include "game/save/game_data.h"

namespace {

using engine::Vec2;
using game::EditorSession;
using game::LevelDocument;
using game::LevelEditor;

// Checks the editor's levels as text: a document is parsed or built by edits, serialised, and the
// text is handed to the real level loader through a temporary file. An EditorSession holds the
// document and its undo history, and each LevelEditor over it changes both, so setup edits count
// as history steps too. Load is the final judge in several tests, since a document can round-trip
// neatly and still be refused by the loader.
class LevelDocumentTest : public testing_support::EngineTest {
protected:
    // Builds `text` with the level loader; its message when refused.
    std::string Load(const std::string& text) {
        const auto file = dir_ / "level.json";
        // The stream is a temporary, closed at the end of this statement, so the text is fully on
        // disk before the loader opens the file. Each call overwrites the same file.
        std::ofstream(file) << text;
        std::string error;
        engine::GameObject& root = engine::GameObject::Create("Platform");
        // An empty result means success, so a refusal that gives no message is turned into
        // "refused" and can't pass for one.
        if (!game::LevelLoader::Build(file, root, error)) return error.empty() ? "refused" : error;
        engine::Destroy(root);
        Frames(1);
        return "";
    }
    static std::string Read(const std::filesystem::path& file) {
        std::stringstream s;
        s << std::ifstream(file).rdbuf();
        return s.str();
    }
    static LevelDocument Parse(const std::string& text) {
        std::string error;
        auto doc = LevelDocument::Parse(text, error);
        EXPECT_TRUE(doc) << error;
        // The check above is an EXPECT because gtest's ASSERT macros need a function returning
        // void. After a failed parse the test is already marked failed and goes on with an empty
        // document.
        return doc ? *doc : LevelDocument{};
    }
    // A level the loader takes: ground and the end, nothing else.
    static LevelDocument Minimal(EditorSession& s) {
        s.document = LevelDocument::Empty("Test");
        LevelEditor edit(s);
        edit.Place(Item("Terrain"), {20, -7});
        edit.Place(Item("End"), {30, 0});
        return s.document;
    }
    static int Item(const std::string& label) {
        const auto& palette = LevelEditor::Palette();
        for (std::size_t i = 0; i < palette.size(); ++i)
            if (palette[i].label == label) return static_cast<int>(i);
        // Reached when a label was renamed or removed: the test is marked failed, but the caller
        // still goes on with -1.
        ADD_FAILURE() << "no palette item " << label;
        return -1;
    }

    // Must stay declared before dir_, which is initialised from it: members are built in
    // declaration order.
    testing_support::TempFolder folder_;
    const std::filesystem::path dir_ = folder_.path();
};

TEST_F(LevelDocumentTest, EveryShippedLevelWritesBackToTheSameBytesKeepsItsEntriesAndLoads) {
    const int levels = static_cast<int>(game::GameData::Get().levels.levelNames.size());
    ASSERT_GT(levels, 0);
    for (int i = 0; i < levels; ++i) {
        SCOPED_TRACE(i);
        const LevelDocument shipped = Parse(Read(game::LevelLoader::LevelFile(i)));
        const std::string written = shipped.Serialise();
        // The first writing is compared with the second, not with the shipped text, whose own
        // formatting may differ.
        const LevelDocument reread = Parse(written);
        EXPECT_EQ(reread.Serialise(), written);
        // Stable bytes alone would not show an entry lost in the first writing, so the entries are
        // compared with the shipped ones. The size is an ASSERT because the loop indexes both
        // lists.
        ASSERT_EQ(reread.entries.size(), shipped.entries.size());
        for (std::size_t e = 0; e < shipped.entries.size(); ++e) {
            EXPECT_EQ(reread.entries[e].value, shipped.entries[e].value);
            EXPECT_EQ(reread.entries[e].section, shipped.entries[e].section);
        }
        EXPECT_EQ(reread.sections, shipped.sections);
        EXPECT_EQ(Load(written), "");
    }
}

TEST_F(LevelDocumentTest, TextThatIsNoLevelIsRefusedWithAReason) {
    // In turn: no text, an array at the top, another version number, no sections, a section that
    // is a number, and an object that is a number.
    for (const char* text : {"", "[]", "{\"version\": 2, \"sections\": []}", "{\"version\": 1}",
                             "{\"version\": 1, \"sections\": [1]}",
                             "{\"version\": 1, \"objects\": [3], \"sections\": []}"}) {
        std::string error;
        EXPECT_FALSE(LevelDocument::Parse(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST_F(LevelDocumentTest, ThePaletteHoldsEveryPrefabAndEachItemPlacedMakesALevelTheLoaderTakes) {
    // A set, so a prefab with several palette items counts once. That is why the size check below
    // adds the extra items: a prefab with three items, for example, adds two.
    std::set<std::string> inPalette;
    for (const game::PaletteItem& item : LevelEditor::Palette())
        inPalette.insert(item.entry["prefab"].get<std::string>());
    for (const std::string& name : game::PrefabRegistry::Instance().Names())
        // The loader's tests register prefabs of their own ("test_..."), in the one process too.
        if (!name.starts_with("test_")) {
            EXPECT_TRUE(inPalette.count(name)) << name << " is not in the palette";
        }
    // Each portal tag, form and speed, and each decoration shape, is an item of its own.
    EXPECT_EQ(LevelEditor::Palette().size(), inPalette.size() + 5 + 3 + 4 + 2);

    for (int item = 0; item < static_cast<int>(LevelEditor::Palette().size()); ++item) {
        SCOPED_TRACE(LevelEditor::Palette()[static_cast<std::size_t>(item)].label);
        // A new session for each item, so a refusal can only come from the item placed on the
        // minimal level.
        EditorSession s;
        Minimal(s);
        LevelEditor(s).Place(item, {10, -3});
        EXPECT_EQ(Load(s.document.Serialise()), "");
    }
}

TEST_F(LevelDocumentTest, SnappingKeepsPlacesOnTheGridAndWritesThemShort) {
    // Snapping goes to the nearest step, also below zero: rounding down would give 3.0 and -5.0
    // here.
    EXPECT_EQ(LevelEditor::Snap(3.26f, LevelEditor::kStep), 3.5f);
    EXPECT_EQ(LevelEditor::Snap(-4.74f, LevelEditor::kStep), -4.5f);
    // 3.3 has no exact binary form, unlike the half units above, hence the tolerant comparison.
    EXPECT_FLOAT_EQ(LevelEditor::Snap(3.26f, LevelEditor::kFineStep), 3.3f);
    EditorSession s;
    s.document = LevelDocument::Empty("Grid");
    LevelEditor(s).Place(Item("Block"), LevelEditor::Snap(Vec2(3.26f, -0.74f), 0.1f));
    // Looks at the text itself: a float 3.3 widened to double would otherwise be written as
    // 3.2999999523162842.
    EXPECT_NE(s.document.Serialise().find("\"position\": [3.3, -0.7]"), std::string::npos)
        << s.document.Serialise();
}

TEST_F(LevelDocumentTest, EveryEditUndoesToTheLevelBeforeItAndRedoesToTheLevelAfterIt) {
    struct Case {
        const char* name;
        std::function<void(LevelEditor&, EditorSession&)> edit;
    };
    // Picks at the very place where the loop below puts the block, so the two coordinates must
    // change together.
    auto selectBlock = [](LevelEditor& e, EditorSession&) {
        e.Select(e.PickAt({5, -4.5f}), false);
    };
    const Case cases[] = {
        {"place",
         [](LevelEditor& e, EditorSession&) {
             e.Place(Item("Spike"), {8, -4.5f});
         }},
        {"move",
         [&](LevelEditor& e, EditorSession& s) {
             selectBlock(e, s);
             e.BeginMove();
             e.MoveTo({1, 0});
             e.MoveTo({2.5f, 1});
             e.EndMove();
         }},
        {"move a coin",
         [](LevelEditor& e, EditorSession&) {
             // The Coins item is placed at x 10, so this pick three units to the right has to find
             // a coin away from the placing point.
             e.Select(e.PickAt({13, -2}), false);
             e.BeginMove();
             e.MoveTo({0, 2});
             e.EndMove();
         }},
        {"turn",
         [&](LevelEditor& e, EditorSession& s) {
             selectBlock(e, s);
             e.Rotate(90);
         }},
        {"resize",
         [&](LevelEditor& e, EditorSession& s) {
             selectBlock(e, s);
             e.Resize({0.5f, 0});
             e.Resize({0, -0.5f});
         }},
        {"longer row of spikes",
         [](LevelEditor& e, EditorSession&) {
             e.Place(Item("Spike"), {8, -4.5f});
             // No Select comes between, so this relies on the selection that Place leaves behind.
             e.Resize({0.5f, 0});
         }},
        {"duplicate",
         [&](LevelEditor& e, EditorSession& s) {
             selectBlock(e, s);
             e.Duplicate();
         }},
        {"delete",
         [&](LevelEditor& e, EditorSession& s) {
             selectBlock(e, s);
             e.Delete();
         }},
        {"box and delete",
         [](LevelEditor& e, EditorSession&) {
             // The box takes in the places of the block (x 5) and the coins (x 10) but not the end
             // at x 30; what is left must still load.
             e.SelectBox({0, -6}, {16, 0}, false);
             e.Delete();
         }},
        {"move the end",
         [](LevelEditor& e, EditorSession&) {
             // Minimal has already placed an end at x 30, so this places the item a second time.
             e.Place(Item("End"), {40, 0});
         }},
        {"rename", [](LevelEditor& e, EditorSession&) { e.Rename("Another"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorSession s;
        Minimal(s);
        LevelEditor edit(s);
        edit.Place(Item("Block"), {5, -4.5f});
        edit.Place(Item("Coins"), {10, -2});
        const std::string before = s.document.Serialise();
        // Taken after the setup edits, so that undoing stops at the level before the case and
        // doesn't unwind the setup. A case may take several steps.
        const std::size_t steps = s.history.undoSteps();
        c.edit(edit, s);
        const std::string after = s.document.Serialise();
        // An edit that did nothing, say because its pick missed, would pass the undo checks
        // trivially.
        ASSERT_NE(after, before);
        while (s.history.undoSteps() > steps) ASSERT_TRUE(edit.Undo());
        EXPECT_EQ(s.document.Serialise(), before);
        // Only the case's own steps were undone, so redoing until nothing is left must end exactly
        // at its result.
        while (edit.Redo()) {
        }
        EXPECT_EQ(s.document.Serialise(), after);
        EXPECT_EQ(Load(after), "");
    }
}

TEST_F(LevelDocumentTest, TheHistoryKeepsTheLastTwoHundredSteps) {
    EditorSession s;
    s.document = LevelDocument::Empty("Many");
    LevelEditor edit(s);
    // states[n] is the level after n edits, with the empty level at 0. The blocks stand at
    // different places, so no two states are alike.
    std::vector<std::string> states = {s.document.Serialise()};
    for (int i = 0; i < 250; ++i) {
        edit.Place(Item("Block"), {static_cast<float>(2 * i), -4.5f});
        states.push_back(s.document.Serialise());
    }
    int undone = 0;
    while (edit.Undo()) ++undone;
    EXPECT_EQ(undone, static_cast<int>(game::EditHistory::kMaxSteps));
    // With 200 steps kept out of 250, undoing ends at states[50]; the 120 redone steps then lead
    // to states[170].
    EXPECT_EQ(s.document.Serialise(), states[250 - game::EditHistory::kMaxSteps]);
    for (int i = 0; i < 120; ++i) ASSERT_TRUE(edit.Redo());
    EXPECT_EQ(s.document.Serialise(), states[250 - game::EditHistory::kMaxSteps + 120]);
    // A new edit after undoing drops what could have been redone.
    edit.Undo();
    // Without this edit a redo would succeed: 80 steps were still waiting, and the undo above
    // added one.
    edit.Place(Item("Spike"), {1, -4.5f});
    EXPECT_FALSE(edit.Redo());
}

TEST_F(LevelDocumentTest, AMarkedTestLevelStartsAtTheMarkerInItsFormSpeedAndState) {
    EditorSession s;
    Minimal(s);
    LevelEditor edit(s);
    // Stands before the marker at x 12, while the spike at 18 and the end at 30 stand after it.
    edit.Place(Item("Coins"), {2, -4.5f});
    edit.Place(Item("Spike"), {18, -4.5f});
    game::StartMarker marker;
    marker.placed = true;
    marker.at = {12, -4.5f};
    marker.form = "Ship";
    marker.speed = "Fast";
    marker.state = "Gravity";
    std::string error;
    const auto test = game::MakeTestLevel(s.document, marker, error);
    ASSERT_TRUE(test) << error;
    // The marker's x becomes zero and heights stay: the spike goes from 18 to 18 - 12 = 6, the end
    // from 30 to 18.
    EXPECT_EQ(test->FirstOf("spike")->position(), Vec2(6, -4.5f));
    EXPECT_EQ(test->FirstOf("end_checkpoint")->position(), Vec2(18, 0));
    // Form, speed and state reach the test level as portals. Form and speed keep their names,
    // while the state "Gravity" becomes the tag "GravityActivation".
    EXPECT_EQ(test->FirstOf("form_portal")->value["form"], "Ship");
    EXPECT_EQ(test->FirstOf("speed_portal")->value["speed"], "Fast");
    EXPECT_EQ(test->FirstOf("portal")->value["tag"], "GravityActivation");
    // Coins behind the start wait at the end.
    for (const Vec2 c : test->FirstOf("coin_list")->coins()) EXPECT_GE(c.x, 0);
    EXPECT_EQ(Load(test->Serialise()), "");

    // One unit past the end at x 30, which leaves nothing to play.
    marker.at = {31, -4.5f};
    EXPECT_FALSE(game::MakeTestLevel(s.document, marker, error));
    EXPECT_EQ(error, "the start marker stands at or past the end");
}

}  // namespace
