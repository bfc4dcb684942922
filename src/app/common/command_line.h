#pragma once
// The one way every executable reads its command line: --help prints the usage and ends the run
// with 0; a line that is refused says why on standard error, after the program's name, and ends
// it with 2.
#include <CLI/CLI.hpp>

#include <functional>
#include <optional>
#include <string_view>

namespace app_common {

// The reason and the usage on standard error, after "NAME: "; returns the exit code 2.
int RefuseCommandLine(const CLI::App& cli, std::string_view reason);

// Parses the arguments into `cli`'s options. Nothing when the run goes on, else the exit code it
// ends with: 0 after --help, else what `refuse` returns for the error (by default
// RefuseCommandLine with the parser's reason).
std::optional<int> ParseCommandLine(CLI::App& cli, int argc, char** argv,
                                    const std::function<int(const CLI::ParseError&)>& refuse = {});

}  // namespace app_common
