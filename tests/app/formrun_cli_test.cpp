// Runs the built game binary the way a user or a script does.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/formrun_process.h"

using namespace testing_support;

TEST_F(FormrunCli, HeadlessFramesExitZero) {
    const Outcome o = RunGame("--headless --frames 5 " + DataDir());
    EXPECT_EQ(o.exitCode, 0) << o.output;
}

TEST_F(FormrunCli, BadFlagsPrintUsageAndExitTwo) {
    const char* cases[] = {"--bogus",
                           "--headless --frames lots",
                           "--headless --frames -1",
                           "--frames 5",
                           "--at 2",
                           "--screenshot x.png --at -1",
                           "stray",
                           "--level 0 --hold",
                           "--level 0 --tap-windows",
                           "--config /nonexistent/deployment.json --headless --frames 1",
                           "--size 10x10",
                           "--headless --until never",
                           "--headless --level 99",
                           "--level 99",
                           "--headless --level 99 --tap-windows --input '" FORMRUN_SOURCE_DIR
                           "/tests/replays/level_0.txt'",
                           "--screenshot x.gif"};
    for (const char* args : cases) {
        const Outcome o = RunGame(std::string(args) + " " + DataDir());
        EXPECT_EQ(o.exitCode, 2) << args << "\n" << o.output;
        EXPECT_NE(o.output.find("formrun: "), std::string::npos) << args;
        EXPECT_NE(o.output.find("--headless"), std::string::npos) << args << ": no usage";
        // Refused before anything starts: no scene, no online start-up.
        EXPECT_EQ(o.output.find("{\"event\""), std::string::npos) << args << "\n" << o.output;
        EXPECT_EQ(o.output.find("[info]"), std::string::npos) << args << "\n" << o.output;
    }
    // A settings file that is not JSON is named in the message, and refused as a level file is:
    // exit 1, the command line itself was right.
    const auto config = dir_ / "deployment.json";
    FILE* f = std::fopen(config.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("{ \"cipherKeys\": ", f);
    std::fclose(f);
    const Outcome o =
        RunGame("--config '" + config.string() + "' --headless --frames 1 " + DataDir());
    EXPECT_EQ(o.exitCode, 1) << o.output;
    EXPECT_NE(o.output.find(config.string()), std::string::npos) << o.output;
}

// Values out of place are refused in plain words naming the flag and the value, never with a
// range of 300 digits.
TEST_F(FormrunCli, BadValuesAreNamedInPlainWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"--headless --frames abc",
         "--frames: expected a whole number of frames (0 or more), "
         "not \"abc\""},
        {"--level -1", "--level: expected a level number (0 or more), not \"-1\""},
        {"--headless --fps 0", "--fps: expected a whole number of frames per second"},
        {"--screenshot x.png --at 1e999", "--at: expected a time in seconds from 0 to 86400"},
    };
    for (auto [args, message] : cases) {
        const Outcome o = RunGame(std::string(args) + " " + DataDir());
        EXPECT_EQ(o.exitCode, 2) << args;
        EXPECT_NE(o.output.find(message), std::string::npos) << args << "\n" << o.output;
        EXPECT_EQ(o.output.find("0000000"), std::string::npos) << args << "\n" << o.output;
    }
}

// With a level, --frames caps the play and every other flag of the run still counts.
TEST_F(FormrunCli, FramesWithALevelPlayThatManyFramesWithTheOtherFlags) {
    const Outcome traced = RunGame("--headless --level 0 --frames 5 --trace " + DataDir());
    ASSERT_EQ(traced.exitCode, 0) << traced.output;
    EXPECT_NE(traced.output.find("{\"frame\":5,"), std::string::npos) << traced.output;
    EXPECT_EQ(traced.output.find("{\"frame\":6,"), std::string::npos) << traced.output;
    // The frame length asked for holds, whatever rate the game itself asks for.
    const Outcome slower = RunGame("--headless --fps 50 --level 0 --frames 3 --trace " + DataDir());
    EXPECT_NE(slower.output.find("{\"frame\":3,\"t\":0.0600,"), std::string::npos) << slower.output;
    // An end asked for that does not come within the frames fails the run.
    const Outcome early = RunGame("--headless --level 0 --frames 30 --until win " + DataDir());
    EXPECT_EQ(early.exitCode, 1);
    EXPECT_NE(early.output.find("did not come within 30 frames"), std::string::npos)
        << early.output;
    // One that does, ends it as asked: holding the finger, the cube meets a spike in time.
    const Outcome held =
        RunGame("--headless --level 0 --frames 3000 --until death --hold " + DataDir());
    EXPECT_EQ(held.exitCode, 0) << held.output;
    EXPECT_NE(held.output.find("\"result\":\"death\""), std::string::npos) << held.output;
}

TEST_F(FormrunCli, NoDisplayIsOneLineSuggestingHeadless) {
    const Outcome o = RunGame(DataDir(), "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.output.rfind("formrun: no display available (", 0), 0u) << o.output;
    EXPECT_NE(o.output.find("try --headless)"), std::string::npos) << o.output;
    EXPECT_EQ(o.output.find('\n'), o.output.size() - 1) << o.output;
}

TEST_F(FormrunCli, ScreenshotWritesThePictureOfTheMenuOrOfAPlayedLevel) {
    const auto png = dir_ / "shot.png";
    const Outcome o = RunGame("--screenshot '" + png.string() + "' --at 0.5 " + DataDir());
    ASSERT_EQ(o.exitCode, 0) << o.output;
    SDL_Surface* s = IMG_Load(png.string().c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, 1280);
    EXPECT_EQ(s->h, 720);
    SDL_FreeSurface(s);

    // In a level, the touch script plays up to the picture: the cube is still in its first
    // attempt at 8.3 s, where without the script it would have crashed at the first spike.
    const Outcome level =
        RunGame("--screenshot '" + png.string() + "' --at 8.3 --level 0 --input '" +
                FORMRUN_SOURCE_DIR + "/tests/replays/level_0.txt' " + DataDir());
    ASSERT_EQ(level.exitCode, 0) << level.output;
    EXPECT_NE(level.output.find("\"attempts\":0"), std::string::npos) << level.output;

    // A picture named .jpg is a JPEG.
    const auto jpeg = dir_ / "shot.JPG";
    ASSERT_EQ(RunGame("--screenshot '" + jpeg.string() + "' --at 0.2 " + DataDir()).exitCode, 0);
    char magic[3] = {};
    std::ifstream(jpeg, std::ios::binary).read(magic, 3);
    EXPECT_EQ(std::string(magic, 3), "\xFF\xD8\xFF");

    const Outcome bad = RunGame("--screenshot /nonexistent-dir/shot.png " + DataDir());
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("could not write"), std::string::npos) << bad.output;
}

// A run maps only the libraries it uses: a headless one opens no window, plays no sound, draws
// no text and codes no picture, so the loader never maps SDL nor the dozens of libraries it and
// its companions bring; a program that sends no request never maps libcurl. A picture opens
// SDL and its coder when it is taken.
TEST_F(FormrunCli, ARunMapsOnlyTheLibrariesItUses) {
    struct Case {
        const char* program;
        std::string args;
        std::vector<const char*> mapped;
        std::vector<const char*> notMapped;
    };
    const std::string shot = (dir_ / "shot.png").string();
    const Case cases[] = {
        {"formrun",
         "--headless --level 0 --frames 30",
         {"libbox2d"},
         {"libSDL2-2.0", "libSDL2_mixer", "libSDL2_image", "libSDL2_ttf"}},
        {"formrun-save", "list", {"libbox2d"}, {"libSDL2", "libcurl"}},
        {"formrun", "--screenshot '" + shot + "' --at 0.1", {"libSDL2-2.0", "libSDL2_image"}, {}},
    };
    for (const Case& c : cases) {
        const Outcome o = RunBuilt(c.program, c.args + " " + DataDir(), "LD_DEBUG=files");
        ASSERT_EQ(o.exitCode, 0) << c.program << " " << c.args << o.output.substr(0, 2000);
        for (const char* library : c.mapped)
            EXPECT_NE(o.output.find(std::string("file=") + library), std::string::npos)
                << c.program << " " << c.args << ": " << library;
        for (const char* library : c.notMapped)
            EXPECT_EQ(o.output.find(std::string("file=") + library), std::string::npos)
                << c.program << " " << c.args << ": " << library;
    }
}
