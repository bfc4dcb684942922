// A run is a pure function of its level, its script and its settings: whatever the network and
// the heap do, the same script plays the same frames. Every shipped level is played with its
// recorded script and with shifted copies of it (shifted presses meet jump rings and portals at
// other moments), each with the services server reachable, unreachable, and with another
// allocation pattern; everything from the level's load on must be byte-identical.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/formrun_process.h"
#include "app/formrun_services/services_server_fixture.h"

using namespace testing_support;

namespace {

const std::filesystem::path kSource = FORMRUN_SOURCE_DIR;

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped deployment settings with the services at `base`.
void WriteConfig(const std::filesystem::path& file, const std::string& base) {
    std::string s = ReadText(kSource / "config" / "deployment.json");
    const std::string shipped = ServicesServerFixture::kShippedBase;
    for (std::size_t at; (at = s.find(shipped)) != std::string::npos;)
        s.replace(at, shipped.size(), base);
    std::ofstream(file) << s;
}

// The recorded script with every event `shift` seconds later.
void WriteShifted(const std::filesystem::path& from, const std::filesystem::path& to,
                  double shift) {
    std::istringstream in(ReadText(from));
    std::ofstream out(to);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        double t = 0;
        std::string rest;
        fields >> t;
        std::getline(fields, rest);
        out << fmt::format("{:.4f}{}\n", t + shift, rest);
    }
}

// What a run printed from its level's load on: the start-up's own lines (where the configuration
// came from, a rating prompt) rightly follow the network.
std::string FromLevelLoad(const std::string& output) {
    const std::size_t at = output.find("{\"event\":\"scene\",\"name\":\"level\"}");
    return at == std::string::npos ? output : output.substr(at);
}

struct Condition {
    const char* name;
    bool reachable;
    const char* env;
};

// glibc's own settings change where every allocation lands and what fresh memory holds.
constexpr const char* kOtherHeap =
    "MALLOC_PERTURB_=165 "
    "GLIBC_TUNABLES=glibc.malloc.tcache_count=0:glibc.malloc.mmap_threshold=4096";

constexpr Condition kConditions[] = {
    {"services unreachable", false, ""},
    {"services reachable", true, ""},
    {"services reachable, another heap", true, kOtherHeap},
    {"services unreachable, another heap", false, kOtherHeap},
};

constexpr double kShifts[] = {0, -0.03, 0.02};

using SameRun = FormrunCli;

TEST_F(SameRun, EveryLevelAndShiftedScriptPlaysTheSameWhateverTheNetworkAndTheHeap) {
    ServicesServerFixture server;
    WriteConfig(dir_ / "reachable.json", server.base());
    // Nothing listens on port 1: every request is refused at once.
    WriteConfig(dir_ / "unreachable.json", "http://127.0.0.1:1");

    struct Run {
        std::string label;
        std::filesystem::path trace;
    };
    std::vector<std::vector<Run>> cases;  // one list of runs per script
    std::string commands;
    int started = 0;
    for (int level = 0; level < 5; ++level) {
        const auto recorded = kSource / "tests/replays" / fmt::format("level_{}.txt", level);
        for (const double shift : kShifts) {
            const auto script = dir_ / fmt::format("level_{}_{:+.2f}.txt", level, shift);
            WriteShifted(recorded, script, shift);
            std::vector<Run>& runs = cases.emplace_back();
            for (const Condition& c : kConditions) {
                const int n = started++;
                const auto data = dir_ / fmt::format("data-{}", n);
                std::filesystem::create_directories(data);
                Run& run = runs.emplace_back();
                run.label = fmt::format("level {} shifted {:+.2f} s, {}", level, shift, c.name);
                run.trace = dir_ / fmt::format("trace-{}.jsonl", n);
                commands += fmt::format(
                    "{} '{}' --headless --level {} --input '{}' --trace --config '{}' "
                    "--data-dir '{}' > '{}' 2>/dev/null &\n",
                    c.env, Game().string(), level, script.string(),
                    (dir_ / (c.reachable ? "reachable.json" : "unreachable.json")).string(),
                    data.string(), run.trace.string());
                // A few games at a time: the machine is shared.
                if (started % 6 == 0) commands += "wait\n";
            }
        }
    }
    commands += "wait\n";
    std::ofstream(dir_ / "runs.sh") << commands;
    ASSERT_EQ(std::system(("sh '" + (dir_ / "runs.sh").string() + "'").c_str()), 0);

    for (const std::vector<Run>& runs : cases) {
        const std::string first = FromLevelLoad(ReadText(runs[0].trace));
        ASSERT_NE(first.find("\"event\":\"attempt\""), std::string::npos)
            << runs[0].label << " ended no attempt";
        for (std::size_t i = 1; i < runs.size(); ++i) {
            const std::string other = FromLevelLoad(ReadText(runs[i].trace));
            if (other == first) continue;
            std::size_t at = 0;
            while (at < first.size() && at < other.size() && first[at] == other[at]) ++at;
            const std::size_t line =
                first.rfind('\n', at) == std::string::npos ? 0 : first.rfind('\n', at) + 1;
            ADD_FAILURE() << runs[i].label << " differs from " << runs[0].label << " at\n  "
                          << first.substr(line, first.find('\n', at) - line) << "\nagainst\n  "
                          << other.substr(line, other.find('\n', at) - line);
        }
    }
}

}  // namespace
