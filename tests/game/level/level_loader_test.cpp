/*
 * Writes small JSON levels into a temporary folder, has the level loader build them under a root
 * object, and checks either the resulting object tree or the error text. A test passes its entries
 * through Level(), which wraps them in a whole file, and Build(), which writes that file and loads
 * it. A build that succeeds returns the level object, and one that is refused returns null with
 * the reason in error_. Destroyed and half-built objects go only at the end of a frame, so the
 * loops here step one frame before they count children or build again. The last test loads the
 * shipped levels instead of fixture text.
 */
#include "game/level/level_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/engine_fixture.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/level/level_design_objects_manager.h"
#include "game/level/prefab_registry.h"
#include "game/level/turn_off_object_modifier.h"

using namespace game;
using engine::GameObject;

namespace {

// Gives a test its own folder, an engine from EngineTest, and one root object to build under. The
// loader is called directly, with no level scene around it, so the tests look at structure and
// messages and not at play.
class LevelLoaderTest : public testing_support::EngineTest {
protected:
    // The engine has to be up before the root object is created in its world. The process id and
    // the test name in the folder name keep tests that run side by side from overwriting each
    // other's level.json.
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("formrun-loader-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        root_ = &GameObject::Create("Platform");
    }
    // The engine goes down first, and the folder is removed once nothing in the world can still be
    // using it.
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(dir_);
    }
    // Replaces the same level.json on each call, so a path returned earlier then names the new
    // content. The stream is a temporary that closes at the end of its statement, which puts the
    // text on disk before the loader opens the file.
    std::filesystem::path Write(const std::string& json) {
        const auto file = dir_ / "level.json";
        std::ofstream(file) << json;
        return file;
    }
    // Clears error_ first, so a message left by an earlier build can't satisfy a check on this
    // one. Tests that need a path of their own, or limits, call LevelLoader::Build themselves and
    // clear error_ by hand.
    GameObject* Build(const std::string& json) {
        error_.clear();
        return LevelLoader::Build(Write(json), *root_, error_);
    }
    // Takes the sections first, although the level's own objects come first in the JSON it writes.
    // Both arguments are the inside of an array, entries separated by commas, so Level("") gives a
    // well-formed file with an empty section list.
    static std::string Level(const std::string& sections, const std::string& objects = "") {
        return R"({"version": 1, "name": "Test", "objects": [)" + objects + R"(], "sections": [)" +
               sections + "]}";
    }

    std::filesystem::path dir_;
    // Not owned here: it points at the object SetUp creates in the engine's world, and it must not
    // be used after EngineTest::TearDown.
    GameObject* root_ = nullptr;
    std::string error_;
};

// Builds one level that mixes section entries with the level's own, then reads it back by the
// names, tags and child order that code elsewhere can search for. Children are expected in the
// order of their JSON entries, so moving an entry above shifts the indices used below.
TEST_F(LevelLoaderTest, BuildsSectionsLevelObjectsAndRootObjectsWhereTheGameLooksForThem) {
    GameObject* level = Build(Level(
        R"({"name": "A", "objects": [
              {"prefab": "spike", "position": [3, -4.5]},
              {"prefab": "block", "position": [6, -4], "size": [2, 2]},
              {"prefab": "turn_off", "position": [9, 0]},
              {"prefab": "spike", "position": [12, -4.5], "count": 3}]},
           {"objects": [{"prefab": "platform", "position": [20, -2.75]},
                        {"prefab": "extra_terrain", "position": [30, -4.5]},
                        {"prefab": "decoration", "position": [25, 0], "shape": "circle"},
                        {"prefab": "decoration", "position": [26, 0], "shape": "polygon",
                         "size": [2, 1], "points": [[0, 0], [2, 0], [1, 1], [0, 2]]}]})",
        R"({"prefab": "terrain", "position": [0, -7], "size": [100, 4]},
           {"prefab": "end_checkpoint", "position": [40, 0]},
           {"prefab": "attempt_text", "position": [4, 0], "text": "Attempt 1"},
           {"prefab": "coin_list", "position": [10, 0], "coins": [[11, -2], [12, -2], [13, 1]]})"));
    // An ASSERT, because the checks below follow the pointer. The loader's message is printed when
    // the build fails.
    ASSERT_NE(level, nullptr) << error_;
    EXPECT_EQ(level->name(), "Test");
    EXPECT_EQ(level->parent(), root_);
    GameObject* sections = level->FindDescendant("Sections");
    ASSERT_NE(sections, nullptr);
    ASSERT_EQ(sections->childCount(), 2);
    EXPECT_EQ(sections->child(0).name(), "A");
    EXPECT_NE(sections->GetComponent<LevelDesignObjectsManager>(), nullptr);
    // Section 0 on, the others off.
    EXPECT_TRUE(sections->child(0).activeInHierarchy());
    // The section is off but already built: its children are read below with their tags, layers
    // and outlines in place.
    EXPECT_FALSE(sections->child(1).activeInHierarchy());

    struct Expect {
        GameObject* object;
        const char* tag;
        int layer;
    };
    GameObject& s0 = sections->child(0);
    GameObject& s1 = sections->child(1);
    // Pairs an object with the tag and layer its prefab must give it. The block and the platform
    // share the "Platform" tag and layer 6, while the two kinds of terrain have a tag and a layer
    // each.
    for (const Expect& e :
         {Expect{&s0.child(0), "Obstacle", 0}, Expect{&s0.child(1), "Platform", 6},
          Expect{&s0.child(2), "TurnOff", 0}, Expect{&s1.child(0), "Platform", 6},
          Expect{&s1.child(1), "ExtraTerrain", 9},
          Expect{level->FindChildWithTag("Terrain"), "Terrain", 8}}) {
        ASSERT_NE(e.object, nullptr);
        EXPECT_EQ(e.object->tag(), e.tag) << e.object->name();
        EXPECT_EQ(e.object->layer(), e.layer) << e.object->name();
    }
    EXPECT_NE(s0.child(0).GetComponent<engine::PolygonCollider2D>(), nullptr);
    EXPECT_EQ(s0.child(1).GetComponent<engine::BoxCollider2D>()->size(), engine::Vec2(2, 2));
    EXPECT_EQ(s0.child(1).transform().position(), engine::Vec3(6, -4, 0));
    EXPECT_TRUE(s0.child(2).GetComponent<engine::BoxCollider2D>()->isTrigger());
    // A row of spikes: one hitbox along its tips, each spike drawn.
    GameObject& row = s0.child(3);
    EXPECT_EQ(row.tag(), "Obstacle");
    // The position is the middle of the row: three spikes at x 12 stand at 11, 12 and 13. In local
    // terms the outer ones are at -1 and 1, which are the top corners of the hitbox, and its base
    // reaches 0.3 further out on both sides, to -1.3 and 1.3.
    EXPECT_EQ(row.GetComponent<engine::PolygonCollider2D>()->points(),
              (std::vector<engine::Vec2>{{-1.3f, -0.5f}, {1.3f, -0.5f}, {1, 0.25f}, {-1, 0.25f}}));
    EXPECT_EQ(row.childCount(), 3);
    EXPECT_EQ(row.child(2).transform().position(), engine::Vec3(13, -4.5, 0));
    // A polygon decoration keeps its outline, stretched over its size.
    const auto* wave = s1.child(3).GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->shape(), engine::ShapeKind::Polygon);
    // Points are multiplied by the size, not fitted into it. With size [2, 1] the x values double
    // and the y values stay, so [2, 0] becomes (4, 0) and [1, 1] becomes (2, 1).
    EXPECT_EQ(wave->LocalOutline(), (std::vector<engine::Vec2>{{0, 0}, {4, 0}, {2, 1}, {0, 2}}));
    EXPECT_NE(s0.child(2).GetComponent<TurnOffObjectModifier>(), nullptr);

    GameObject* checkpoint = level->FindChildWithTag("EndCheckpoint");
    ASSERT_NE(checkpoint, nullptr);
    EXPECT_TRUE(checkpoint->GetComponent<engine::BoxCollider2D>()->isTrigger());
    GameObject* text = root_->FindChildWithTag("AttemptText");
    ASSERT_NE(text, nullptr);  // straight under the level root
    EXPECT_EQ(text->GetComponent<engine::TextMesh>()->text(), "Attempt 1");
    GameObject* coins = level->FindChildWithTag("CoinObject");
    ASSERT_NE(coins, nullptr);
    ASSERT_EQ(coins->childCount(), 3);
    for (const auto& coin : coins->children()) {
        EXPECT_EQ(coin->tag(), "Coin");
        EXPECT_TRUE(coin->GetComponent<engine::CircleCollider2D>()->isTrigger());
    }
    // Coins are placed in level coordinates, not relative to their list. The list stands at x 10,
    // and the coin written as [13, 1] must still be at 13, not at 23.
    EXPECT_EQ(coins->child(2).transform().position(), engine::Vec3(13, 1, 0));
}

// A table of broken levels. For each one the build must return null, the message must lead the
// level's author to the exact entry and field, and the root must be left with as many children as
// before.
TEST_F(LevelLoaderTest, MalformedLevelsAreRefusedNamingFileObjectAndField) {
    // A valid entry put in front of a broken one, so the message has to name objects[1] and can't
    // pass by always naming the first.
    const std::string ok = R"({"prefab": "spike", "position": [3, -4.5]})";
    // Each of the mentions must occur somewhere in the message, in whatever order. They are
    // fragments, so the wording around them may change without breaking the test.
    struct Case {
        std::string json;
        std::vector<std::string> mentions;
    };
    // Numbers fail in two ways here. 2e999 doesn't fit a double and is refused as too large, while
    // 1e19 can be read and then fails the range of its field, so the message can quote it. In the
    // reach cases the terrain runs from x -50 to 50, but the end checkpoint stands at 40, and so
    // the coin at x 900 is told that the reach ends at 40.
    const std::vector<Case> cases = {
        {"{not json", {"level.json", "not valid JSON"}},
        {Level(R"({"objects": [{"prefab": "block", "position": [1, 2e999]}]})"),
         {"level.json", "sections[0].objects[0].position[1]", "number too large"}},
        {R"({"version": 2, "sections": []})", {"level.json", "version"}},
        {R"({"version": 1})", {"sections", "missing"}},
        {Level(""), {"sections", "at least one section"}},
        {Level(R"({"objects": [)" + ok + R"(, {"prefab": "spkie", "position": [1, 1]}]})"),
         {"sections[0].objects[1]", "prefab", "unknown prefab \"spkie\"", "spike"}},
        {Level(R"({"objects": [{"prefab": "spike", "position": "here"}]})"),
         {"sections[0].objects[0] (spike)", "position", "[x, y]"}},
        {Level(R"({"objects": [{"prefab": "block", "position": [1, 2], "size": [0, 1]}]})"),
         {"sections[0].objects[0] (block)", "size[0]", "from 0.01"}},
        {Level(R"({"objects": [{"prefab": "block", "position": [1, 2], "sise": [1, 1]}]})"),
         {"sections[0].objects[0] (block)", "sise", "unknown field", "size"}},
        {Level(R"({"objects": [{"prefab": "end_checkpoint", "position": [1, 2]}]})"),
         {"sections[0].objects[0]", "end_checkpoint", "level's own"}},
        {Level(R"({"objects": []})",
               R"({"prefab": "coin_list", "position": [0, 0], "coins": [[1, 1], [2, 2]]})"),
         {"objects[0] (coin_list)", "coins", "three"}},
        {Level(R"({"objects": [{"prefab": "spike", "position": [1, 2], "count": 0}]})"),
         {"(spike)", "count", "from 1 to 64, found 0"}},
        {Level(R"({"objects": [{"prefab": "spike", "position": [1, 2], "count": 2.5}]})"),
         {"(spike)", "count", "whole number"}},
        {Level(R"({"objects": [{"prefab": "decoration", "position": [1, 2], "shape": "star"}]})"),
         {"(decoration)", "shape", "polygon"}},
        {Level(
             R"({"objects": [{"prefab": "decoration", "position": [1, 2], "shape": "polygon"}]})"),
         {"(decoration)", "points", "missing"}},
        {Level(R"({"objects": [{"prefab": "decoration", "position": [1, 2], "shape": "polygon",
                                "points": [[0, 0], [1, 1]]}]})"),
         {"(decoration)", "points", "from 3 to 256 points"}},
        {Level(R"({"objects": [{"prefab": "decoration", "position": [1, 2], "shape": "polygon",
                                "points": [[0, 0], [1, 1], [1]]}]})"),
         {"(decoration)", "points[2]", "[x, y]"}},
        {Level(R"({"objects": [{"prefab": "decoration", "position": [1, 2],
                                "points": [[0, 0], [1, 0], [1, 1]]}]})"),
         {"(decoration)", "points", "only a \"polygon\""}},
        {Level(R"({"objects": []})",
               R"({"prefab": "attempt_text", "position": [1, 2], "text": 5})"),
         {"(attempt_text)", "text", "expected text"}},
        // Texts a level draws are bounded: 200 letters at 50 units once took gigabytes.
        {Level(R"({"objects": []})", R"({"prefab": "attempt_text", "position": [1, 2], "text": ")" +
                                         std::string(200, 'W') + R"(", "characterSize": 50})"),
         {"objects[0] (attempt_text)", "text", "at most 40 characters, found 200"}},
        {R"({"version": 1, "name": ")" + std::string(100000, 'n') +
             R"(", "sections": [{"objects": []}]})",
         {"level.json", "name", "at most 40 characters, found 100000"}},
        {Level(R"({"name": ")" + std::string(41, 's') + R"(", "objects": []})"),
         {"sections[0].name", "at most 40 characters, found 41"}},
        // A bound's own value is inside; a value past it never reads as the bound.
        {Level(R"({"objects": []})", R"({"prefab": "attempt_text", "position": [1, 2],
                                        "characterSize": 0.049})"),
         {"(attempt_text)", "characterSize", "from 0.05 to 50, found 0.049"}},
        {Level(R"({"objects": [{"prefab": "spike", "position": [30000.001, 0]}]})"),
         {"(spike)", "position[0]", "from -30000 to 30000, found 30000.001"}},
        // Portals: an unknown tag, one without what it leads to, a form with no object.
        {Level(R"({"objects": [{"prefab": "portal", "position": [1, 0], "tag": "Gravity"}]})"),
         {"sections[0].objects[0] (portal)", "tag", "unknown portal tag \"Gravity\"",
          "GravityActivation"}},
        {Level(
             R"({"objects": [{"prefab": "portal", "position": [1, 0], "tag": "UFOActivation"}]})"),
         {"(portal)", "tag", "form_portal"}},
        {Level(R"({"objects": [{"prefab": "portal", "position": [1, 0]}]})"),
         {"(portal)", "tag", "missing"}},
        {Level(R"({"objects": [{"prefab": "speed_portal", "position": [1, 0]}]})"),
         {"(speed_portal)", "speed", "missing"}},
        {Level(R"({"objects": [{"prefab": "speed_portal", "position": [1, 0], "speed": 3}]})"),
         {"(speed_portal)", "speed", "expected text"}},
        {Level(
             R"({"objects": [{"prefab": "speed_portal", "position": [1, 0], "speed": "Quick"}]})"),
         {"(speed_portal)", "speed", "unknown speed \"Quick\"", "ExtremelyFast"}},
        {Level(R"({"objects": [{"prefab": "form_portal", "position": [1, 0], "form": "Rocket"}]})"),
         {"sections[0].objects[0] (form_portal)", "form", "no character object", "\"Rocket\"",
          "Ship"}},
        // Numbers a level cannot hold, which the physics would abort on or silently leave out.
        {Level(R"({"objects": [{"prefab": "block", "position": [1, 2], "size": [1e19, 4]}]})"),
         {"(block)", "size[0]", "found 1e+19"}},
        {Level(R"({"objects": [{"prefab": "block", "position": [1, 2], "size": [1e12, 4]}]})"),
         {"(block)", "size[0]", "found 1e+12"}},
        {Level(R"({"objects": [{"prefab": "block", "position": [1, 2], "size": [0.004, 10]}]})"),
         {"(block)", "size[0]", "from 0.01 to 30000", "found 0.004"}},
        {Level(R"({"objects": [{"prefab": "spike", "position": [1e30, 2]}]})"),
         {"(spike)", "position[0]", "from -30000 to 30000"}},
        {Level(R"({"objects": [{"prefab": "spike", "position": [1, 2], "rotation": 1e30}]})"),
         {"(spike)", "rotation", "from -360 to 360"}},
        {Level(R"({"objects": [{"prefab": "decoration", "position": [1, 2], "order": 1e12}]})"),
         {"(decoration)", "order", "from -30000 to 30000"}},
        {R"({"version": 1, "sections": [{"objects": []}], "objects": [1e999]})",
         {"level.json", "objects[0]", "too large"}},
        {"{\"version\": 1, \"sections\": " + std::string(100, '[') + std::string(100, ']') + "}",
         {"level.json", "nested more than 16 deep"}},
        // Keys the file does not know are typos, at the top as in the entries.
        {R"({"version": 1, "Objects": [], "sections": [{"objects": []}]})",
         {"level.json", "Objects", "unknown field", "objects"}},
        {Level(R"({"object": []})"), {"sections[0].object", "unknown field"}},
        // What the game looks up by tag comes once; what no player could reach is refused.
        {Level(R"({"objects": []})",
               R"({"prefab": "coin_list", "position": [0, 0], "coins": [[1, 1], [2, 2], [3, 3]]},
                  {"prefab": "coin_list", "position": [0, 0], "coins": [[4, 1], [5, 2], [6, 3]]})"),
         {"objects[1]", "a level holds one \"coin_list\" (the first is objects[0])"}},
        {Level(R"({"objects": []})", R"({"prefab": "end_checkpoint", "position": [40, 0]},
                                        {"prefab": "end_checkpoint", "position": [80, 0]})"),
         {"objects[1]", "one \"end_checkpoint\""}},
        {Level(R"({"objects": []})", R"({"prefab": "end_checkpoint", "position": [-3, 0]})"),
         {"objects[0] (end_checkpoint)", "position", "not ahead of the start (x 0)"}},
        {Level(R"({"objects": []})",
               R"({"prefab": "terrain", "position": [0, -7], "size": [100, 4]},
                  {"prefab": "end_checkpoint", "position": [40, 0]},
                  {"prefab": "coin_list", "position": [0, 0], "coins": [[1, 1], [2, 2], [900, 1]]})"),
         {"objects[2] (coin_list)", "coins[2]", "out of reach", "to 40"}},
        {Level(R"({"objects": []})",
               R"({"prefab": "terrain", "position": [0, -7], "size": [100, 4]},
                  {"prefab": "coin_list", "position": [0, 0], "coins": [[1, -30], [2, 2], [3, 1]]})"),
         {"coins[0]", "out of reach", "between y -19"}},
    };
    for (const Case& c : cases) {
        // Counted afresh for each case, so an object left behind by one case is reported there and
        // doesn't fail the cases after it.
        const std::size_t before = root_->childCount();
        EXPECT_EQ(Build(c.json), nullptr) << c.json;
        for (const std::string& m : c.mentions)
            EXPECT_NE(error_.find(m), std::string::npos) << "'" << m << "' not in: " << error_;
        // Nothing half-built stays: the leftovers go at the end of the frame.
        Frames(1);
        EXPECT_EQ(root_->childCount(), before) << c.json;
    }
    // The helper would create the file it is asked to load, so a path that must not exist goes
    // straight to the loader.
    error_.clear();
    EXPECT_EQ(LevelLoader::Build(dir_ / "missing.json", *root_, error_), nullptr);
    EXPECT_NE(error_.find("missing.json"), std::string::npos) << error_;
    // A folder where the file should be: named, never an exception from the stream.
    std::filesystem::create_directory(dir_ / "folder.json");
    error_.clear();
    EXPECT_EQ(LevelLoader::Build(dir_ / "folder.json", *root_, error_), nullptr);
    // The whole path is expected here, not only the file name, together with the reason it can't
    // be read.
    EXPECT_NE(error_.find((dir_ / "folder.json").string() + ": cannot be read (it is a folder)"),
              std::string::npos)
        << error_;
}

// The limits are passed in, so a tiny file can go past them and no huge one has to be written.
TEST_F(LevelLoaderTest, FilesBeyondTheSizeAndObjectLimitsOrNotFilesAtAllAreRefusedAtOnce) {
    // Two entries, used both in the section and in the level's own list, which makes four objects.
    // The limit therefore has to count both lists together.
    const std::string spikes = R"({"prefab": "spike", "position": [3, -4.5]},)"
                               R"({"prefab": "spike", "position": [4, -4.5]})";
    const auto file = Write(Level(R"({"objects": [)" + spikes + "]}", spikes));
    // One refusal: the limits to load with, the path to load, and the words the message must hold.
    struct Case {
        LevelFileLimits limits;
        std::filesystem::path file;
        std::string mention;
    };
    // Named like a level file, so the extension alone can't tell the loader that it is a folder.
    const std::filesystem::path folder = dir_ / "folder.json";
    std::filesystem::create_directories(folder);
    // The first case fails on size, as the four entries alone take over 160 bytes against 64. The
    // second has ample bytes but four objects against three. The third uses the default limits, so
    // only the folder can be the cause.
    for (const Case& c : {Case{{.maxFileBytes = 64, .maxObjects = 100},
                               file,
                               "more than such a file may hold (64 bytes)"},
                          Case{{.maxFileBytes = 1 << 20, .maxObjects = 3},
                               file,
                               "4 objects, more than a level may hold (3)"},
                          Case{{}, folder, "cannot be read"}}) {
        error_.clear();
        EXPECT_EQ(LevelLoader::Build(c.file, *root_, error_, c.limits), nullptr);
        EXPECT_NE(error_.find(c.file.filename().string()), std::string::npos) << error_;
        EXPECT_NE(error_.find(c.mention), std::string::npos) << error_;
    }
    // The same file with room for exactly four objects must build. That shows the limit is
    // inclusive, and that the refusals above came from the limits and not from a mistake in the
    // file.
    EXPECT_NE(LevelLoader::Build(file, *root_, error_, {.maxFileBytes = 1 << 20, .maxObjects = 4}),
              nullptr)
        << error_;
}

// Tests both sides of the limits: a value equal to its bound is accepted, and layouts with too
// many objects, colliders or overlaps are refused with the limit named.
TEST_F(LevelLoaderTest, BoundsAreInsideAsWrittenAndCrowdedLayoutsAreRefused) {
    // Three values sit right on their bounds: x 30000, character size 0.05 and a text of 40
    // letters. Their neighbours 30000.001 and 0.049 are refused in the test of malformed levels.
    EXPECT_NE(Build(Level(R"({"objects": [{"prefab": "spike", "position": [30000, 0]}]})",
                          R"({"prefab": "attempt_text", "position": [1, 2],
                              "characterSize": 0.05, "text": ")" +
                              std::string(40, 'W') + R"("})")),
              nullptr)
        << error_;
    // Colliders on one spot: the physics world would check every pair of them every step.
    const auto spikes = [](int n, float spacing) {
        // Lists n spikes from x 10 onwards, with a comma before each but the first. A spacing of 0
        // stacks them on one spot, so every two of them overlap. A spacing of 2 spreads them out,
        // and the 600th lands at x 1208.
        std::string list;
        for (int i = 0; i < n; ++i)
            list += (i ? "," : "") + std::string(R"({"prefab": "spike", "position": [)") +
                    std::to_string(10 + i * spacing) + ", -4.5]}";
        return list;
    };
    struct Case {
        std::string objects;
        std::string says;  // empty: built
    };
    // 20000 entries break the object limit. 9000 pass that one but break the collider limit, which
    // must be reported although they overlap as well. Of 601 spread spikes the last, objects[600],
    // is the first one too many. On one spot n spikes make n(n-1)/2 pairs: 63 give 1953, within
    // 2000, and 64 give 2016.
    const Case cases[] = {
        {spikes(20000, 0), "20000 objects, more than a level may hold (10000)"},
        {spikes(9000, 0), "(spike): prefab: one collider more than a level may hold (600)"},
        {spikes(600, 2), ""},
        {spikes(601, 2), "sections[0].objects[600] (spike): prefab: one collider more"},
        {spikes(63, 0), ""},  // 1953 pairs
        {spikes(64, 0),
         "(spike): position: its collider overlaps 63 others; a level's "
         "colliders may overlap in at most 2000 pairs"},
    };
    // Rows of spikes: one collider each, but every spike an object of its own.
    std::string rows;
    // A row of 64 spikes makes 2 * 64 + 1 = 129 objects, so 100 rows make 12900, over the 12000
    // allowed. The entries and the colliders number only 100 each, well within their own limits,
    // and a step of 70 keeps rows about 64 wide from overlapping.
    for (int i = 0; i < 100; ++i)
        rows += (i ? "," : "") + std::string(R"({"prefab": "spike", "count": 64, "position": [)") +
                std::to_string(100 + i * 70) + ", -4.5]}";
    const Case rowCase{rows,
                       "(spike): prefab: the level's entries make more objects than it may "
                       "hold (12000; a spike makes 2, a row of N spikes 2N + 1)"};
    // The cases are named one by one, so a case added to the array runs only once it is listed
    // here too.
    for (const Case& c : {cases[0], cases[1], cases[2], cases[3], cases[4], cases[5], rowCase}) {
        GameObject* level = Build(Level(R"({"objects": [)" + c.objects + "]}"));
        // An empty `says` means the level must build, and any other text means it must be refused.
        EXPECT_EQ(level != nullptr, c.says.empty()) << error_;
        if (!c.says.empty()) {
            EXPECT_NE(error_.find(c.says), std::string::npos) << error_;
        }
        // A level that was built is taken away, and the frame below lets the removal happen before
        // the next case builds.
        if (level) engine::Destroy(*level);
        Frames(1);
    }
}

// Registers a prefab under a new name with its old one as an alias, then loads a level that uses
// only the old name. Files written before a rename depend on this.
TEST_F(LevelLoaderTest, ARenamedPrefabStillLoadsUnderItsOldName) {
    // Static, so it is constructed once, when this test first runs, and lasts until the program
    // ends. Its builder ignores the JSON and only sets a tag, and that tag is what proves below
    // that the old name led to this builder.
    static const PrefabRegistration renamed{
        "test_pillar",
        PrefabPlacement::Section,
        [](GameObject& o, const engine::JsonField&) { o.setTag("Pillar"); },
        {},
        {"test_column"}};
    GameObject* level =
        Build(Level(R"({"objects": [{"prefab": "test_column", "position": [1, 1]}]})"));
    ASSERT_NE(level, nullptr) << error_;
    EXPECT_EQ(level->FindDescendant("Sections")->child(0).child(0).tag(), "Pillar");
}

// Loads the real level files one after another and checks what the rest of a level relies on: a
// turn-off for each change of section, an end checkpoint and three coins.
TEST_F(LevelLoaderTest, TheShippedLevelsLoadWithOneTurnOffPerSectionBoundary) {
    // Counts up from level 0 and stops at the first number with no file, so the shipped levels
    // must be numbered without gaps for all of them to be checked. Finding none at all is a
    // failure, since the loop would otherwise pass without checking anything.
    for (int i = 0;; ++i) {
        const auto file = LevelLoader::LevelFile(i);
        if (!std::filesystem::exists(file)) {
            EXPECT_GT(i, 0) << "no level shipped";
            break;
        }
        GameObject* level = LevelLoader::Build(file, *root_, error_);
        ASSERT_NE(level, nullptr) << error_;
        GameObject& sections = *level->FindDescendant("Sections");
        // Counts the direct children of the sections that carry the tag, adding 1 for a match and
        // 0 otherwise.
        int turnOffs = 0;
        for (const auto& section : sections.children())
            for (const auto& o : section->children()) turnOffs += o->CompareTag("TurnOff");
        // Sections in a row have one boundary fewer than their number: five sections need four
        // turn-offs, and a single section needs none. Only the total is compared, not which
        // section holds them.
        EXPECT_EQ(turnOffs, sections.childCount() - 1) << file;
        EXPECT_NE(level->FindChildWithTag("EndCheckpoint"), nullptr) << file;
        // An ASSERT, unlike the checkpoint check above, because the next line follows this
        // pointer.
        ASSERT_NE(level->FindChildWithTag("CoinObject"), nullptr) << file;
        EXPECT_EQ(level->FindChildWithTag("CoinObject")->childCount(), 3) << file;
        // Removed before the next file is loaded, so the shipped levels don't pile up under the
        // root.
        engine::Destroy(*level);
        Frames(1);
    }
}

}  // namespace
