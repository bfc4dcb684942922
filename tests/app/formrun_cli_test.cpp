// Runs the built game binary (beside the test binary) the way a user or a script does.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path Game() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "formrun";
}

struct Outcome {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

Outcome RunGame(const std::string& args, const std::string& env = "") {
    const std::string command = env + " '" + Game().string() + "' " + args + " 2>&1";
    Outcome out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) out.output += buffer.data();
    const int status = pclose(pipe);
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

class FormrunCli : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(Game())) << Game();
        dir_ = std::filesystem::temp_directory_path() /
               ("formrun-cli-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Keeps saves out of the home folder.
    std::string DataDir() const { return "--data-dir '" + dir_.string() + "'"; }
    std::filesystem::path dir_;
};

}  // namespace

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
                           "--config /nonexistent/deployment.json --headless --frames 1"};
    for (const char* args : cases) {
        const Outcome o = RunGame(std::string(args) + " " + DataDir());
        EXPECT_EQ(o.exitCode, 2) << args << "\n" << o.output;
        EXPECT_NE(o.output.find("formrun: "), std::string::npos) << args;
        EXPECT_NE(o.output.find("--headless"), std::string::npos) << args << ": no usage";
    }
    // A settings file that is not JSON is named in the message.
    const auto config = dir_ / "deployment.json";
    FILE* f = std::fopen(config.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("{ \"cipherKeys\": ", f);
    std::fclose(f);
    const Outcome o =
        RunGame("--config '" + config.string() + "' --headless --frames 1 " + DataDir());
    EXPECT_EQ(o.exitCode, 2) << o.output;
    EXPECT_NE(o.output.find(config.string()), std::string::npos) << o.output;
}

TEST_F(FormrunCli, NoDisplayIsOneLineSuggestingHeadless) {
    const Outcome o = RunGame(DataDir(), "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.output.rfind("formrun: no display available (", 0), 0u) << o.output;
    EXPECT_NE(o.output.find("try --headless)"), std::string::npos) << o.output;
    EXPECT_EQ(o.output.find('\n'), o.output.size() - 1) << o.output;
}

TEST_F(FormrunCli, ScreenshotWritesThePictureOfTheMenu) {
    const auto png = dir_ / "shot.png";
    const Outcome o = RunGame("--screenshot '" + png.string() + "' --at 0.5 " + DataDir());
    ASSERT_EQ(o.exitCode, 0) << o.output;
    SDL_Surface* s = IMG_Load(png.string().c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, 1280);
    EXPECT_EQ(s->h, 720);
    SDL_FreeSurface(s);

    const Outcome bad = RunGame("--screenshot /nonexistent-dir/shot.png " + DataDir());
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("could not write"), std::string::npos) << bad.output;
}
