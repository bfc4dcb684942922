// The level editor as a player uses it, by touch on the headless screen: into the editor with E
// from the games area, a level built from the palette with taps and drags (ground, spikes, a
// ship portal, the coins and the end), saved among the player's levels; the file the loader
// takes, the solver wins and that reads and writes back to the same bytes. Test plays it in the
// level scene and Escape comes back to the editor as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

#include "engine/core/child_process.h"
#include "engine/core/subscription.h"
#include "engine/render/camera.h"
#include "engine/storage/atomic_file.h"
#include "game/editor/editor_actions.h"
#include "game/editor/editor_panel.h"
#include "game/editor/editor_session.h"
#include "game/editor/level_editor.h"
#include "game/editor/level_verifier.h"
#include "game/flow/spawn_manager.h"
#include "game/level/level_loader.h"
#include "game/level/user_levels.h"
#include "game/save/game_data.h"
#include "game/scenes/menu_fixture.h"
#include "game/state/attempt_end.h"

namespace {

using engine::Key;
using engine::Vec2;
using game::EditorSession;

class EditorSceneTest : public testing_support::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        EditorSession::Begin(game::LevelDocument::Empty("My level"));
        Key(Key::E);
        engine().RunFrames(2);
        ASSERT_EQ(Scene(), game::kEditorScene);
    }
    int Scene() { return engine().scenes().activeScene().buildIndex; }
    EditorSession& session() { return EditorSession::Current(); }
    Vec2 Screen(Vec2 level) {
        auto* camera = engine::Camera::main();
        return Vec2(camera->WorldToScreenPoint({level, 10}));
    }
    void TapLevel(Vec2 level) { TapAt(Screen(level)); }
    void DragLevel(Vec2 from, Vec2 to) { Drag(Screen(from), Screen(to), 8); }
    // Turns the palette's pages to the item and taps it.
    void Pick(const std::string& label) {
        const auto& palette = game::LevelEditor::Palette();
        for (int turn = 0; turn < 10; ++turn) {
            for (int slot = 0; slot < game::EditorPanel::kPageSize; ++slot) {
                const int item = game::EditorPanel::ItemOfSlot(slot);
                if (item >= 0 && palette[static_cast<std::size_t>(item)].label == label) {
                    Tap("Palette " + std::to_string(slot));
                    ASSERT_EQ(session().tool, item);
                    return;
                }
            }
            Tap("Palette Next");
        }
        FAIL() << "no palette item " << label;
    }
    game::LevelEditor::Box BoxAt(Vec2 level) {
        game::LevelEditor edit(session());
        const auto pick = edit.PickAt(level);
        EXPECT_TRUE(pick);
        return pick ? *edit.BoxOf(*pick) : game::LevelEditor::Box{};
    }

    // The session a player makes: ground reaching well before the start, where the character
    // runs in, two spikes in a row, a ship portal, the coins (the
    // third dragged to where the ship flies) and the end; saved.
    void BuildAndSave() {
        for (int i = 0; i < 4; ++i) Key(Key::Minus);
        Pick("Terrain");
        TapLevel({20, -7});
        for (int i = 0; i < 30 && BoxAt({20, -7}).size.x < 110; ++i) Tap("Wider Button");
        Key(Key::Escape);
        DragLevel({20, -6}, {16, -6});
        EXPECT_EQ(BoxAt({16, -7}).centre, Vec2(16, -7));
        Pick("Spike");
        TapLevel({12, -4.5f});
        Tap("Wider Button");
        Pick("Ship portal");
        TapLevel({22, -3.5f});
        Pick("Coins");
        TapLevel({4, -4.5f});
        Key(Key::Escape);
        DragLevel({10, -4.5f}, {26, -3.5f});
        // Along to the end: a drag on nothing pans.
        DragLevel({20, 5}, {0, 5});
        Pick("End");
        TapLevel({45, 0});
        Tap("Save Button");
    }
};

TEST_F(EditorSceneTest, ALevelMadeByTouchIsSavedLoadedWonByTheSolverAndReadsBackByteForByte) {
    BuildAndSave();
    ASSERT_EQ(session().message, "Saved as \"My level\"");
    game::UserLevels levels(dataDir());
    const std::vector<game::UserLevel> mine = levels.List();
    ASSERT_EQ(mine.size(), 1u);
    std::string error;
    const std::optional<std::string> text = levels.Read(mine[0].id, error);
    ASSERT_TRUE(text) << error;
    // What the player built, in the file.
    const auto doc = game::LevelDocument::Parse(*text, error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ(doc->Serialise(), *text);
    for (const char* prefab : {"terrain", "spike", "form_portal", "coin_list", "end_checkpoint"})
        EXPECT_TRUE(doc->FirstOf(prefab)) << prefab << "\n" << *text;
    EXPECT_EQ(doc->FirstOf("spike")->value.value("count", 1), 2);
    EXPECT_EQ(doc->FirstOf("coin_list")->coins()[2], Vec2(26, -3.5f));

    engine::GameObject& root = engine::GameObject::Create("Platform");
    EXPECT_TRUE(game::LevelLoader::Build(mine[0].file, root, error)) << error;
    engine::Destroy(root);

    engine::ChildProcess solver;
    const auto script = dataDir() / "script.txt";
    ASSERT_TRUE(solver.Start(
        engine::ChildProcess::ExecutableFolder() / "formrun-solve",
        {mine[0].file.string(), "--coins", "all", "--script-out", script.string()}, error))
        << error;
    EXPECT_EQ(solver.Wait(), 0) << *text << [&] {
        std::string all;
        for (const std::string& line : solver.TakeOutputLines()) all += line + "\n";
        for (const std::string& line : solver.TakeErrorLines()) all += line + "\n";
        return all;
    }();
    EXPECT_TRUE(std::filesystem::exists(script));
}

TEST_F(EditorSceneTest, ARefusedSaveNamesTheEntryAndTheField) {
    Pick("Terrain");
    TapLevel({20, -7});
    Pick("End");
    TapLevel({4, 0});
    Pick("Coins");
    TapLevel({8, -4.5f});
    Tap("Save Button");
    // Coins past the end: the loader's own words, naming the entry and the field.
    EXPECT_EQ(session().message.rfind("Not saved: ", 0), 0u) << session().message;
    EXPECT_NE(session().message.find("(coin_list): coins[0]"), std::string::npos)
        << session().message;
    EXPECT_TRUE(game::UserLevels(dataDir()).List().empty());
}

TEST_F(EditorSceneTest, TestPlaysTheLevelAndEscapeComesBackToTheEditorAsItWas) {
    BuildAndSave();
    Key(Key::Escape);
    TapLevel({12, -4.5f});
    Tap("Palette Next");
    session().viewCentre = {14, 0};
    engine().RunFrames(1);
    const auto selection = session().selection;
    const std::size_t steps = session().history.undoSteps();
    const std::string level = session().document.Serialise();
    ASSERT_FALSE(selection.empty());

    Tap("Test Button");
    engine().RunFrames(2);
    ASSERT_EQ(Scene(), game::kLevelScene);
    ASSERT_NE(game::SpawnManager::Instance(), nullptr);
    EXPECT_NE(game::SpawnManager::Instance()->LevelActivated(), nullptr)
        << game::SpawnManager::Instance()->LevelError();
    Seconds(3);
    Key(Key::Escape);
    engine().RunFrames(2);
    ASSERT_EQ(Scene(), game::kEditorScene);
    EXPECT_EQ(session().selection, selection);
    EXPECT_EQ(session().viewCentre, Vec2(14, 0));
    EXPECT_EQ(session().palettePage, 1);
    EXPECT_EQ(session().history.undoSteps(), steps);
    EXPECT_EQ(session().document.Serialise(), level);
    // Nothing of a test run is saved.
    EXPECT_TRUE(game::UserLevels(dataDir()).List().size() == 1);
}

// Every hand the editor answers to: keys, the wheel, two fingers, a right-button drag, Shift,
// the Box toggle and the keyboard's focus.
TEST_F(EditorSceneTest, KeysTheWheelTwoFingersAndTheFocusEachDoTheirPart) {
    const auto view = [&] { return std::pair(session().viewCentre, session().viewHalfHeight); };
    struct Case {
        const char* name;
        std::function<void()> act;
        std::function<bool(Vec2 centre, float half, Vec2 was, float wasHalf)> expect;
    };
    auto inject = [&](auto f) {
        return [&, f] {
            f();
            engine().RunFrames(1);
        };
    };
    const Vec2 middle(640, 360);
    const Case cases[] = {
        {"Right pans right", [&] { Key(Key::Right); },
         [](Vec2 c, float, Vec2 w, float) { return c.x > w.x; }},
        {"Down pans down", [&] { Key(Key::Down); },
         [](Vec2 c, float, Vec2 w, float) { return c.y < w.y; }},
        {"Plus zooms in", [&] { Key(Key::Plus); },
         [](Vec2, float h, Vec2, float wh) { return h < wh; }},
        {"Minus zooms out", [&] { Key(Key::Minus); },
         [](Vec2, float h, Vec2, float wh) { return h > wh; }},
        {"the wheel zooms in", inject([&] {
             input().Inject({engine::PointerEvent::Kind::Wheel, middle, 1});
         }),
         [](Vec2, float h, Vec2, float wh) { return h < wh; }},
        {"a right drag pans", inject([&] {
             input().InjectSecondaryDrag({90, 0});
         }),
         [](Vec2 c, float, Vec2 w, float) { return c.x < w.x; }},
        {"two fingers spread zoom in",
         [&] {
             input().InjectTouch(1, middle - Vec2(100, 0), true);
             input().InjectTouch(2, middle + Vec2(100, 0), true);
             engine().RunFrames(1);
             input().InjectTouch(2, middle + Vec2(300, 0), true);
             engine().RunFrames(1);
             input().InjectTouch(1, {}, false);
             input().InjectTouch(2, {}, false);
             engine().RunFrames(1);
         },
         [](Vec2, float h, Vec2, float wh) { return h < wh; }},
    };
    for (const Case& c : cases) {
        const auto [was, wasHalf] = view();
        c.act();
        const auto [now, half] = view();
        EXPECT_TRUE(c.expect(now, half, was, wasHalf)) << c.name;
    }

    // Edits by key over a block placed by touch.
    session().viewCentre = {8, -1};
    session().viewHalfHeight = 8;
    engine().RunFrames(1);
    Pick("Block");
    TapLevel({4, -4.5f});
    Key(Key::Escape);
    TapLevel({4, -4.5f});
    ASSERT_EQ(session().selection.size(), 1u);
    auto blocks = [&] {
        int n = 0;
        for (const auto& e : session().document.entries) n += e.prefab() == "block";
        return n;
    };
    auto ctrl = [&](engine::Key k) {
        input().InjectModifiers(false, true);
        Key(k);
        input().InjectModifiers(false, false);
    };
    Key(Key::R);
    EXPECT_EQ(session().document.FirstOf("block")->rotation(), 90);
    ctrl(Key::D);
    EXPECT_EQ(blocks(), 2);
    Key(Key::Delete);
    EXPECT_EQ(blocks(), 1);
    ctrl(Key::Z);
    EXPECT_EQ(blocks(), 2);
    ctrl(Key::Y);
    EXPECT_EQ(blocks(), 1);

    // Shift drags on the fine grid.
    input().InjectModifiers(true, false);
    DragLevel({4, -4.5f}, {4.3f, -4.5f});
    input().InjectModifiers(false, false);
    EXPECT_FLOAT_EQ(session().document.FirstOf("block")->position().x, 4.3f);

    // The Box toggle: a drag over nothing selects what it spans.
    Pick("Block");
    TapLevel({8, -4.5f});
    Key(Key::Escape);
    Tap("Box Button");
    DragLevel({2, -2}, {10, -6});
    EXPECT_EQ(session().selection.size(), 2u);
    Tap("Box Button");

    // Tab walks the controls in reading order (Menu, Undo, ...), Enter presses one.
    Key(Key::Tab);
    Key(Key::Tab);
    const std::size_t before = session().history.undoSteps();
    Key(Key::Enter);
    EXPECT_EQ(session().history.undoSteps(), before - 1);
}

// The start marker by touch: placed, its form and speed chosen, and Test begins there.
TEST_F(EditorSceneTest, TestFromTheStartMarkerBeginsThereInTheMarkersFormAndSpeed) {
    BuildAndSave();
    Key(Key::Escape);
    Tap("Marker Button");
    TapLevel({30, -4.5f});
    Tap("Form Button");   // Ship
    Tap("Speed Button");  // Fast
    ASSERT_TRUE(session().marker.placed);
    EXPECT_EQ(session().marker.at, Vec2(30, -4.5f));
    EXPECT_EQ(session().marker.form, "Ship");
    EXPECT_EQ(session().marker.speed, "Fast");
    Tap("Test Button");
    engine().RunFrames(2);
    ASSERT_EQ(Scene(), game::kLevelScene);
    ASSERT_NE(game::SpawnManager::Instance()->LevelActivated(), nullptr)
        << game::SpawnManager::Instance()->LevelError();
    std::string error;
    const auto played = game::LevelDocument::Parse(
        *engine::AtomicFile::Read(game::EditorActions::TestFile()), error);
    ASSERT_TRUE(played) << error;
    EXPECT_EQ(played->FirstOf("end_checkpoint")->position(), Vec2(15, 0));
    EXPECT_EQ(played->FirstOf("form_portal")->value["form"], "Ship");
    EXPECT_EQ(played->FirstOf("speed_portal")->value["speed"], "Fast");
    Key(Key::Escape);
    engine().RunFrames(2);
    EXPECT_EQ(Scene(), game::kEditorScene);
    EXPECT_TRUE(session().marker.placed);
}

// Verify runs the solver beside the frames, marks the level verified, and Replay plays the
// script it found in the level scene, which wins.
TEST_F(EditorSceneTest, VerifyFindsAWinningScriptAndReplayWinsWithIt) {
    BuildAndSave();
    Tap("Verify Button");
    auto& verifier = Get<game::LevelVerifier>("Level Verifier");
    ASSERT_TRUE(verifier.running()) << session().message;
    // Frames go on while it searches; no frame waits for it.
    for (int i = 0; i < 2000000 && verifier.running(); ++i) engine().RunFrames(1);
    engine().RunFrames(1);
    ASSERT_TRUE(session().verifiedScript) << session().message;
    EXPECT_EQ(session().message.rfind("Verified", 0), 0u) << session().message;
    const std::vector<game::UserLevel> mine = game::UserLevels(dataDir()).List();
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_TRUE(mine[0].verified);

    std::optional<bool> ended;
    engine::Subscription attempt{game::AttemptEnd::OnAttemptEnded, [&](bool won) {
                                     if (!ended) ended = won;
                                 }};
    Tap("Replay Button");
    engine().RunFrames(2);
    ASSERT_EQ(Scene(), game::kLevelScene);
    for (int i = 0; i < 60 * 60 && !ended; ++i) engine().RunFrames(1);
    EXPECT_EQ(ended, std::optional<bool>(true));
    // Its win saves nothing: the run was the editor's.
    Key(Key::Escape);
    engine().RunFrames(2);
    EXPECT_EQ(Scene(), game::kEditorScene);
}

// Leaving the editor stops a search.
TEST_F(EditorSceneTest, LeavingTheEditorStopsVerify) {
    BuildAndSave();
    Tap("Verify Button");
    ASSERT_TRUE(Get<game::LevelVerifier>("Level Verifier").running());
    Tap("Menu Button");
    engine().RunFrames(2);
    EXPECT_EQ(Scene(), game::kMenuScene);
    EXPECT_EQ(session().message, "Verify stopped");
}

// A saved level is opened again from its card's small menu, as it was saved.
TEST_F(EditorSceneTest, NewAsksBeforeItDropsEditsNotSaved) {
    Pick("Terrain");
    TapLevel({20, -7});
    Tap("New Button");
    EXPECT_EQ(session().document.entries.size(), 1u);
    EXPECT_EQ(session().message, "Press New again to drop the changes not saved");
    // An edit between the two presses asks again.
    Pick("End");
    TapLevel({4, 0});
    ASSERT_EQ(session().document.entries.size(), 2u);
    Tap("New Button");
    EXPECT_EQ(session().document.entries.size(), 2u);
    Tap("New Button");
    EXPECT_TRUE(session().document.entries.empty());
}

TEST_F(EditorSceneTest, ASavedLevelOpensAgainFromItsCard) {
    BuildAndSave();
    const std::string saved = session().document.Serialise();
    const std::string id = session().levelId;
    Tap("New Button");
    EXPECT_TRUE(session().document.entries.empty());
    Tap("Menu Button");
    engine().RunFrames(2);
    ASSERT_EQ(Scene(), game::kMenuScene);
    // The card after the shipped levels'.
    for (std::size_t i = 0; i < game::GameData::Get().levels.levelNames.size(); ++i)
        Key(Key::Right);
    Seconds(1);
    Tap("Level Menu Button");
    Seconds(0.5);
    Tap("Edit Level Button");
    engine().RunFrames(2);
    ASSERT_EQ(Scene(), game::kEditorScene);
    EXPECT_EQ(session().levelId, id);
    EXPECT_EQ(session().document.Serialise(), saved);
}

}  // namespace
