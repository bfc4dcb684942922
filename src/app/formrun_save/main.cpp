// formrun-save: reads and repairs a player's save with the game's own cipher.
#include <CLI/CLI.hpp>

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/common/command_line.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/save/deployment_settings.h"
#include "game/save/game_data.h"
#include "save_inspector.h"

namespace {

// Exit code for a bad command line or unusable settings. The inspector's own results pass through
// main unchanged, and there 2 also means a refused argument, while 1 means absent data or a store
// or file problem.
constexpr int kUsage = 2;

// Feeds the membership check on --role, so the option accepts exactly the names that KeyRoleName
// gives.
std::vector<std::string> RoleNames() {
    std::vector<std::string> names;
    for (game::KeyRole role : game::AllKeyRoles()) names.emplace_back(game::KeyRoleName(role));
    return names;
}

// Per-level keys are recognised by the shipped level names; without them they list as unknown.
game::Levels ShippedLevels() {
    try {
        return game::GameData::Get().levels;
    } catch (const engine::JsonError& e) {
        engine::Log::Warning("level names unavailable ({}); per-level keys show as unknown",
                             e.what());
        return {};
    }
}

// The command word of the command line (the first argument that is neither an option nor the
// value of one), or empty.
std::string CommandWord(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--data-dir" || arg == "--config") {
            // Steps over the option's value too: in "--data-dir saves list" the word is "list",
            // not "saves". The joined form "--data-dir=saves" starts with a dash and is skipped as
            // one argument.
            ++i;
            continue;
        }
        if (!arg.starts_with("-")) return std::string(arg);
    }
    return {};
}

// Chooses the clearer of two messages. A word that names no subcommand, such as "lst", is reported
// as an unknown command; with a known word or none at all, the parser's own message explains what
// is wrong, for example a missing --role.
int UsageError(const CLI::App& app, const CLI::ParseError& e, int argc, char** argv) {
    const std::string word = CommandWord(argc, argv);
    bool known = false;
    for (const CLI::App* command : app.get_subcommands({}))
        known = known || command->get_name() == word;
    if (!word.empty() && !known)
        std::cerr << "formrun-save: unknown command \"" << word << "\"\n";
    else
        std::cerr << "formrun-save: " << e.what() << '\n';
    std::cerr << "Run formrun-save --help for the commands.\n";
    return kUsage;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Reads and edits a Formrun save with the game's own cipher.", "formrun-save"};
    app.require_subcommand(1);
    app.fallthrough();  // --data-dir and --config may also follow the command
    std::string dataDir;
    std::string configFile;
    app.add_option("--data-dir", dataDir,
                   "persistent data folder (default $XDG_DATA_HOME/formrun, then "
                   "~/.local/share/formrun)");
    app.add_option("--config", configFile, "deployment settings (default config/deployment.json)")
        ->check(CLI::ExistingFile);

    const std::vector<std::string> roleNames = RoleNames();
    std::string roleName;
    auto addRole = [&](CLI::App* command) {
        command->add_option("--role", roleName, "cipher key role")
            ->required()
            ->check(CLI::IsMember(roleNames));
    };
    std::string key;
    std::string text;
    std::int32_t value = 0;

    CLI::App* list = app.add_subcommand("list", "every key with its role and decoded value");
    CLI::App* get = app.add_subcommand("get", "the integer as the game reads it, or absent");
    get->add_option("KEY", key)->required();
    addRole(get);
    CLI::App* set = app.add_subcommand("set", "writes an integer as the game does");
    set->add_option("KEY", key)->required();
    set->add_option("INT", value)->required();
    addRole(set);
    CLI::App* challenges = app.add_subcommand("challenges", "the challenge progress file as JSON");
    CLI::App* encrypt = app.add_subcommand("encrypt", "the cipher text of TEXT");
    encrypt->add_option("TEXT", text)->required();
    addRole(encrypt);
    CLI::App* decrypt = app.add_subcommand("decrypt", "the plain text of TEXT (padding as \\xNN)");
    decrypt->add_option("TEXT", text)->required();
    addRole(decrypt);

    // A refusal names the unknown command or the parser's reason, then points to --help.
    if (const auto code = app_common::ParseCommandLine(
            app, argc, argv,
            [&](const CLI::ParseError& e) { return UsageError(app, e, argc, argv); }))
        return *code;

    try {
        if (!configFile.empty())
            game::DeploymentSettings::Install(game::DeploymentSettings::Load(configFile));
        else
            game::DeploymentSettings::Get();
    } catch (const engine::JsonError& e) {
        // A file refused, as a save that cannot be read is: the command line was right.
        std::cerr << "formrun-save: " << e.what() << '\n';
        return 1;
    }

    const game::KeyRole role = game::ParseKeyRole(roleName).value_or(game::KeyRole::Stats);
    engine::EngineOptions options;
    options.dataDir = dataDir;
    // Only `set` writes: every other command leaves the folder exactly as it is (not even
    // creating it), and works while a game holds it.
    options.readOnlyData = !set->parsed();
    engine::Engine engine(options);
    const game::Levels levels =
        list->parsed() || get->parsed() || set->parsed() ? ShippedLevels() : game::Levels{};
    formrun_save::SaveInspector inspector(levels, std::cout, std::cerr);
    if (list->parsed()) return inspector.List();
    if (get->parsed()) return inspector.Get(key, role);
    if (set->parsed()) return inspector.Set(key, value, role);
    if (challenges->parsed()) return inspector.Challenges();
    if (encrypt->parsed()) return inspector.Encrypt(text, role);
    return inspector.Decrypt(text, role);
}
