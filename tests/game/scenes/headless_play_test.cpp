/*
 * Checks how touch scripts and end conditions are parsed, then plays whole levels headlessly and
 * reads the result back from the text they print. The parser tests call the static functions
 * directly and need no engine. The run tests go through the fixture's Play, which empties `out`
 * and `err`, so each check sees one run's text alone. Three of them first write a small level file
 * and register a new builder for the level scene, and this has to happen before Play enters the
 * level.
 */
#include "game/scenes/headless_play.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <regex>

#include "game/save/save_fixture.h"
#include "game/scenes/headless_play_fixture.h"
#include "game/scenes/level_scene.h"

using namespace game;
using Until = HeadlessPlayOptions::Until;

namespace {

TEST(TouchScriptTest, ReadsEventsAndCommentsAndNamesTheLineOfAMistake) {
    TouchScript script;
    std::string error;
    // The text mixes a comment line, a blank line, a comment after an event and an indented event;
    // only the four lines with a time may become events.
    ASSERT_TRUE(TouchScript::Parse("# warm-up\n\n1.5 down  # jump\n  1.55 up\n3 down\n3 up\n",
                                   "s.txt", script, error))
        << error;
    ASSERT_EQ(script.events.size(), 4u);
    EXPECT_EQ(script.events[0].time, 1.5);
    EXPECT_EQ(script.events[0].action, TouchScript::Action::Down);
    EXPECT_EQ(script.events[3].action, TouchScript::Action::Up);
    // A "down" without a place falls back to the fixed point kFingerAt.
    EXPECT_EQ(script.events[0].InputPosition(), TouchScript::kFingerAt);

    // A place is screen pixels from the top-left, as in a screenshot.
    ASSERT_TRUE(TouchScript::Parse("0.5 down 100 200\n0.6 move 50.5 200\n0.7 up 1280 720\n",
                                   "s.txt", script, error))
        << error;
    // The same `script` is parsed into again. Index 1 held an "up" after the first parse, so
    // finding the move there shows that the old events were replaced, not appended to.
    EXPECT_EQ(script.events[1].action, TouchScript::Action::Move);
    // Input positions count y from the bottom of the 720-pixel screen, so 200 from the top becomes
    // 720 - 200 = 520. By the same sum the place 1280 720 becomes (1280, 0), which also shows that
    // the far edges themselves are accepted.
    EXPECT_EQ(script.events[1].InputPosition(), engine::Vec2(50.5f, 520));
    EXPECT_EQ(script.events[2].InputPosition(), engine::Vec2(1280, 0));

    const std::pair<const char*, const char*> bad[] = {
        {"1 down\nsoon up\n", "s.txt:2: \"soon\" is not a time"},
        {"1 down\n2 lift\n", "s.txt:2: expected \"down\", \"up\", \"move\", \"checkpoint\""},
        {"2 checkpoint\n1 down\n", "s.txt:2: events must be in time order"},
        {"soon uncheckpoint\n", "s.txt:1: \"soon\" is not a time"},
        {"1 down\n0.5 up\n", "s.txt:2: events must be in time order"},
        {"1 down\n2 down\n", "s.txt:2: the finger is already down"},
        {"# only\n1 up\n", "s.txt:2: the finger is not down"},
        {"1 down now\n", "s.txt:1: expected \"SECONDS down|up\""},
        {"1 down\n2 move\n", "s.txt:2: \"move\" needs the place"},
        {"1 down 1281 10\n", "s.txt:1: \"1281 10\" is not a place on the 1280 x 720 screen"},
        {"1 down 10 nan\n", "s.txt:1: \"10 nan\" is not a place"},
        {"1 move 10 10\n", "s.txt:1: the finger is not down"},
        {"1 down 10\n", "s.txt:1: expected"},
        {"-1 down\n", "s.txt:1:"},
    };
    for (auto [text, message] : bad) {
        EXPECT_FALSE(TouchScript::Parse(text, "s.txt", script, error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

// What is named with --input but is no script: refused unread, never read forever or whole.
TEST(TouchScriptTest, PipesDevicesAndOversizedFilesAreRefusedAndMessagesQuoteLittle) {
    testing_support::TempFolder folder;
    const auto fifo = folder.path() / "fifo.txt";
    // Opening a FIFO for reading blocks until a writer appears, and none does here, so a reader
    // that opened it in the ordinary way would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto big = folder.path() / "big.txt";
    // One byte over the limit, and all of it "#", which would otherwise parse as a comment: only
    // the size can be the reason for refusal. The unnamed stream closes at the end of the
    // statement, so the file is complete before it is read.
    std::ofstream(big) << std::string(TouchScript::kMaxBytes + 1, '#');
    const auto bom = folder.path() / "bom.txt";
    // The literal is split because a hex escape takes in every hex digit after it; joined up, the
    // "1" would become part of the last escape.
    std::ofstream(bom) << "\xEF\xBB\xBF"
                       << "1 down\n2 up\n";
    const auto longLine = folder.path() / "long.txt";
    std::ofstream(longLine) << "1 down\n" << std::string(100000, 'x') << "\x1b[2J up\n";
    struct Case {
        std::filesystem::path file;
        std::string says;  // empty: read
    };
    // The temporary files are matched by the tail of their path, as the folder in front of it
    // varies. For the long line, the quoted word is cut after 80 characters, so the escape
    // sequence behind its 100000 letters does not reach the message.
    const Case cases[] = {
        {"/dev/zero", "/dev/zero: cannot be read (it is not a regular file)"},
        {fifo, "fifo.txt: cannot be read (it is not a regular file)"},
        {big, "big.txt: cannot be read (it holds more than 1048576 bytes)"},
        {longLine, "long.txt:2: \"" + std::string(80, 'x') + "...\" is not a time"},
        {bom, ""},
    };
    for (const Case& c : cases) {
        TouchScript script;
        std::string error;
        EXPECT_EQ(TouchScript::Read(c.file, script, error), c.says.empty()) << c.file;
        if (c.says.empty()) {
            // Two events mean that the byte order mark was skipped and not taken as part of the
            // first time.
            EXPECT_EQ(script.events.size(), 2u) << error;
        } else {
            EXPECT_NE(error.find(c.says), std::string::npos) << error;
            // The bound covers the whole message, including the temporary folder's path.
            EXPECT_LT(error.size(), 200u) << error;
        }
    }
    // A line quoted whole when short, with its control bytes escaped.
    TouchScript script;
    std::string error;
    EXPECT_FALSE(TouchScript::Parse("1 down\x07 now\n", "s.txt", script, error));
    EXPECT_NE(error.find("found \"1 down\\x07 now\""), std::string::npos) << error;
}

TEST(TouchScriptTest, UntilTakesDeathWinOrSeconds) {
    HeadlessPlayOptions o;
    std::string error;
    EXPECT_TRUE(HeadlessPlayOptions::ParseUntil("death", o, error));
    EXPECT_EQ(o.until, Until::Death);
    EXPECT_TRUE(HeadlessPlayOptions::ParseUntil("win", o, error));
    EXPECT_EQ(o.until, Until::Win);
    EXPECT_TRUE(HeadlessPlayOptions::ParseUntil("seconds:2.5", o, error));
    EXPECT_EQ(o.until, Until::Seconds);
    EXPECT_EQ(o.seconds, 2.5);
    // A run of zero seconds is refused just like a missing or unreadable number.
    for (const char* bad : {"seconds:", "seconds:0", "seconds:x", "forever", ""})
        EXPECT_FALSE(HeadlessPlayOptions::ParseUntil(bad, o, error)) << bad;
}

using HeadlessRunTest = testing_support::HeadlessPlayTest;

TEST_F(HeadlessRunTest, TraceLinesAndTheCrashLineOfAnUntouchedRun) {
    HeadlessPlayOptions o;
    o.level = 0;
    o.until = Until::Death;
    o.trace = true;
    ASSERT_EQ(Play(o), 0) << err.str();
    const std::string text = out.str();
    std::istringstream lines(text);
    std::string line, last, crash;
    int frames = 0;
    // Used with regex_match, so the whole line has to fit: the order of the fields, four decimals
    // and unquoted booleans are all fixed. Adding or reordering a trace field means changing this
    // pattern.
    const std::regex trace(
        R"(\{"frame":(\d+),"t":-?\d+\.\d{4},"form":"Cube","x":-?\d+\.\d{4},"y":-?\d+\.\d{4},)"
        R"("vy":-?\d+\.\d{4},"rot":-?\d+\.\d{4},"grounded":(true|false),"root_x":-?\d+\.\d{4},)"
        R"("drawn_root_x":-?\d+\.\d{4},"cam_y":-?\d+\.\d{4},"gravity":(1|-1),"mirrored":(true|false),)"
        R"("small":(true|false),"speed":\d+\.\d{4}\})");
    while (std::getline(lines, line)) {
        // Event lines are mixed in with the trace. They are left out of the frame count, and only
        // the crash line is kept; rfind with position 0 tests for a prefix.
        if (line.find("\"event\"") != std::string::npos) {
            if (line.rfind("{\"event\":\"crash\"", 0) == 0) crash = line;
            continue;
        }
        ASSERT_TRUE(std::regex_match(line, trace)) << line;
        ++frames;
        last = line;
    }
    EXPECT_TRUE(std::regex_match(
        crash,
        std::regex(R"(\{"event":"crash","t":\d+\.\d{4},"x":-?\d+\.\d{4},"y":-?\d+\.\d{4}\})")))
        << crash;
    // The first spike of level 0 is met a little over three seconds in.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(crash, m, std::regex(R"("t":(\d+\.\d+))")));
    const double t = std::stod(m[1]);
    EXPECT_GT(t, 2.5);
    EXPECT_LT(t, 4.5);
    // One trace line stands for 1/60 s, so 198 lines would go with a crash at 3.3 s. The tolerance
    // is far below one frame (about 0.0167 s), so a single missing or extra line fails.
    EXPECT_NEAR(frames / 60.0, t, 1e-3);  // the run ended with the crash frame
}

// Play returns 0 when the awaited end came, 1 when the run ended some other way, and 2 when there
// is no level of that number.
TEST_F(HeadlessRunTest, EndsAsAskedAndSaysWhenTheAwaitedEndDidNotCome) {
    HeadlessPlayOptions o;
    o.level = 0;
    o.until = Until::Seconds;
    o.seconds = 1.5;
    o.trace = true;
    EXPECT_EQ(Play(o), 0);
    const std::string lines = out.str();
    // 1.5 seconds at 60 frames a second give 90 trace lines; the other three are not frames.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 90 + 3);  // scenes, summary
    o.until = Until::Win;                                             // no input: it crashes first
    o.trace = false;
    EXPECT_EQ(Play(o), 1);
    EXPECT_NE(out.str().find("\"event\":\"crash\""), std::string::npos);
    o.level = 99;
    EXPECT_EQ(Play(o), 2);
    EXPECT_NE(err.str().find("no level 99"), std::string::npos) << err.str();
}

TEST_F(HeadlessRunTest, AHeldFingerJumpsFromTheStart) {
    HeadlessPlayOptions o;
    o.level = 0;
    o.hold = true;
    o.until = Until::Seconds;
    o.seconds = 3;
    o.trace = true;
    EXPECT_EQ(Play(o), 0);
    // Rising fast within a frame of the intro's end, and again after landing.
    const std::string text = out.str();
    const std::regex vy(R"("vy":(-?\d+\.\d+))");
    int takeOffs = 0;
    double previous = 0;
    // The iterator refers into the string it searches, which is why the output was copied into
    // `text` first.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), vy); it != std::sregex_iterator();
         ++it) {
        const double v = std::stod((*it)[1]);
        // Counts upward crossings of 25, not frames above it: speeds of 0, 30, 28, -5, 30 make two
        // take-offs.
        takeOffs += v > 25 && previous <= 25;
        previous = v;
    }
    EXPECT_GE(takeOffs, 3);
    // The trace says when the finger went down, and where.
    EXPECT_TRUE(std::regex_search(
        text,
        std::regex(R"(\{"event":"touch","frame":1,"kind":"down","x":\d+\.\d{4},"y":\d+\.\d{4}\})")))
        << text.substr(0, 2000);
    // With no "up" reported, all the take-offs come from one unbroken touch.
    EXPECT_EQ(text.find(R"("kind":"up")"), std::string::npos);
}

TEST_F(HeadlessRunTest, ALevelCanBeEnteredAgainAfterARun) {
    HeadlessPlayOptions o;
    o.until = Until::Death;
    ASSERT_EQ(Play(o), 0);
    const std::string first = out.str();
    // The scene is replaced (its bodies and colliders go with it) and the run repeats exactly.
    ASSERT_EQ(Play(o), 0) << err.str();
    EXPECT_EQ(out.str(), first);
}

TEST_F(HeadlessRunTest, AMalformedLevelIsRefusedWithItsMessage) {
    // The process id in the name keeps test processes running at the same time from overwriting
    // each other's file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("formrun-bad-level-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << R"({"version": 1, "sections": [{"objects": [
        {"prefab": "spike", "position": [3]}]}]})";
    // Replaces the builder of the level scene. The file is read only when Play builds the scene,
    // so it must stay in place until Play returns; the lambda holds its own copy of the path.
    engine().scenes().Register(kLevelScene, "Level", [file] { BuildLevelScene({file}); });
    HeadlessPlayOptions o;
    EXPECT_EQ(Play(o), 1);
    EXPECT_NE(err.str().find("sections[0].objects[0] (spike): position"), std::string::npos)
        << err.str();
    std::filesystem::remove(file);
}

// Over a pit with nothing below, the attempt ends as a crash once the cube has fallen ten
// units below the lowest solid, and the level restarts as after any crash.
TEST_F(HeadlessRunTest, FallingOutOfTheLevelEndsTheAttemptAsACrash) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("formrun-pit-level-" + std::to_string(::getpid()) + ".json");
    // The terrain is centred on its position: it spans x from -15 to 15 and y from -9 to -5. The
    // end lies at x = 100, so the cube runs off the edge long before it.
    std::ofstream(file) << R"({"version": 1, "objects": [
        {"prefab": "terrain", "position": [0, -7], "size": [30, 4]},
        {"prefab": "end_checkpoint", "position": [100, 0]}],
        "sections": [{"objects": []}]})";
    engine().scenes().Register(kLevelScene, "Level", [file] { BuildLevelScene({file}); });
    HeadlessPlayOptions o;
    o.until = Until::Attempts;
    // With two attempts asked for, the run goes on past the first crash; the second attempt's
    // result, checked at the end, proves the restart.
    o.attempts = 2;
    ASSERT_EQ(Play(o), 0) << err.str();
    std::smatch crash;
    // Match results point into the searched string, so it needs a name and must outlive `crash`.
    const std::string all = out.str();
    ASSERT_TRUE(std::regex_search(
        all, crash, std::regex(R"(\{"event":"crash","t":[0-9.]+,"x":[-0-9.]+,"y":([-0-9.]+)\})")))
        << all;
    // The terrain's bottom is at -9: the line lies at -19, crossed within one step of falling.
    EXPECT_LT(std::stod(crash[1]), -19.0);
    EXPECT_GT(std::stod(crash[1]), -21.0);
    EXPECT_NE(all.find(R"("attempt":2,"result":"death")"), std::string::npos) << all;
    std::filesystem::remove(file);
}

}  // namespace

namespace {

// Through a ship portal, a speed portal, a gravity portal, then (the unheld ship sinking) a size
// portal and a mirror portal: one line per portal with its x in the level file, and the trace
// follows the form and the state.
TEST_F(HeadlessRunTest, PortalsAreReportedAndTheTraceFollowsFormGravityMirrorSizeAndSpeed) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("formrun-portal-level-" + std::to_string(::getpid()) + ".json");
    // Floor and ceiling leave a corridor from y = -5 to y = 7. The gravity portal sends the
    // sinking ship up to the ceiling, where the size portal waits at 5.5; that one ends the
    // reversed gravity, and the ship comes back down to the mirror portal at -3.5. Moving a portal
    // in x changes how much time the ship has to cross.
    std::ofstream(file) << R"({"version": 1, "objects": [
        {"prefab": "terrain", "position": [210, -7], "size": [500, 4]},
        {"prefab": "terrain", "position": [210, 9], "size": [500, 4]}],
        "sections": [{"objects": [
        {"prefab": "form_portal", "position": [2, -3.5], "form": "Ship"},
        {"prefab": "speed_portal", "position": [8, -3.5], "speed": "Fast"},
        {"prefab": "portal", "position": [14, -3.5], "tag": "GravityActivation"},
        {"prefab": "portal", "position": [26, 5.5], "tag": "SizeActivation"},
        {"prefab": "portal", "position": [36, -3.5], "tag": "MirrorActivation"}]}]})";
    engine().scenes().Register(kLevelScene, "Level", [file] { BuildLevelScene({file}); });
    HeadlessPlayOptions o;
    o.until = Until::Seconds;
    o.seconds = 6;
    o.trace = true;
    ASSERT_EQ(Play(o), 0) << err.str();
    std::filesystem::remove(file);
    const std::string all = out.str();
    std::string tags;
    // The delimiter "re" is needed because the pattern itself contains a parenthesis followed by a
    // quote, which would end a plain raw string.
    const std::regex portal(R"re(\{"event":"portal","t":[0-9.]+,"tag":"(\w+)","x":([0-9.-]+)\})re");
    for (auto it = std::sregex_iterator(all.begin(), all.end(), portal);
         it != std::sregex_iterator(); ++it)
        tags += (*it)[1].str() + "@" + (*it)[2].str() + " ";
    // Comparing the joined text checks the order as well, and fails if a portal is reported twice.
    EXPECT_EQ(tags,
              "ShipActivation@2.0000 SpeedActivated@8.0000 GravityActivation@14.0000 "
              "SizeActivation@26.0000 MirrorActivation@36.0000 ");
    // Runs from the start of the last trace line to the end of the output, so it shows the state
    // after all five portals.
    const std::string last = all.substr(all.rfind("{\"frame\""));
    EXPECT_NE(last.find(R"("form":"Ship")"), std::string::npos) << last;
    EXPECT_NE(last.find(R"("mirrored":true,"small":true,"speed":12.4300})"), std::string::npos)
        << last;
    // Upside down in the gravity state, which the size portal ended (the ship stays turned).
    EXPECT_NE(all.find(R"("gravity":-1,"mirrored":false,"small":false)"), std::string::npos);
    EXPECT_EQ(all.find(R"("event":"crash")"), std::string::npos);
}

}  // namespace
