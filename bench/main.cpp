// The benchmark binary's own start: a home and data folder of its own before anything runs, so no
// measurement can reach the player's saves even where a benchmark forgets its own folder; the
// games it plays keep their run lines and information logs to themselves, so the output holds
// only results (and warnings).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/run_output.h"

int main(int argc, char** argv) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "formrun-bench-home-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("formrun-bench: cannot create a temporary home");
        return 1;
    }
    const std::filesystem::path home = pattern;
    ::setenv("HOME", (home / "home").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home / "xdg").c_str(), 1);
    std::ostream dropped(nullptr);  // each benchmark reads what it needs in-process
    engine::RunOutput::Redirect(&dropped);
    engine::Log::setThreshold(engine::Log::Level::Warning);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    return 0;
}
