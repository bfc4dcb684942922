/*
 * Turns the exceptions CLI11 throws while parsing into exit codes, so callers need no try block of
 * their own.
 */
#include "app/common/command_line.h"

#include <iostream>

namespace app_common {

int RefuseCommandLine(const CLI::App& cli, std::string_view reason) {
    std::cerr << cli.get_name() << ": " << reason << "\n\n" << cli.help();
    return 2;
}

std::optional<int> ParseCommandLine(CLI::App& cli, int argc, char** argv,
                                    const std::function<int(const CLI::ParseError&)>& refuse) {
    // CallForHelp derives from ParseError, so its handler must stay first, or --help would be
    // refused.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        return refuse ? refuse(e) : RefuseCommandLine(cli, e.what());
    }
    return std::nullopt;
}

}  // namespace app_common
