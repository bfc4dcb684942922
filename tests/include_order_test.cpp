// Keeps the rooms of docs/architecture.md true: every #include under src/ points to its own room
// or to one listed before it, no files include each other in a circle, and every file sits in a
// listed room. The order is read from the page itself, so the page stays the one authority.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = FORMRUN_SOURCE_DIR;

struct Include {
    std::string target;  // path under src/
    int line;
};

// The rooms in the order of the page: its numbered lines that start with a room in backticks.
std::vector<std::string> RoomsInOrder() {
    std::ifstream page(kRoot / "docs/architecture.md");
    const std::regex item(R"(^\s*\d+\.\s+`([a-z_]+/[a-z_]+)`)");
    std::vector<std::string> rooms;
    std::string line;
    std::smatch m;
    while (std::getline(page, line))
        if (std::regex_search(line, m, item)) rooms.push_back(m[1]);
    return rooms;
}

std::string RoomOf(const std::string& path) {
    const std::size_t first = path.find('/');
    if (first == std::string::npos) return path;
    const std::size_t second = path.find('/', first + 1);
    return second == std::string::npos ? path.substr(0, first) : path.substr(0, second);
}

// Every source file under src/ (path relative to src/) with its quoted includes resolved to
// paths under src/; includes of other libraries are left out.
std::map<std::string, std::vector<Include>> ReadIncludes() {
    const fs::path src = kRoot / "src";
    const std::regex directive(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::map<std::string, std::vector<Include>> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const fs::path rel = entry.path().lexically_relative(src);
        std::vector<Include>& includes = files[rel.generic_string()];
        std::ifstream in(entry.path());
        std::string text;
        std::smatch m;
        for (int n = 1; std::getline(in, text); ++n) {
            if (!std::regex_search(text, m, directive)) continue;
            fs::path target = m[1].str();
            if (!fs::exists(src / target)) target = rel.parent_path() / target;
            if (!fs::exists(src / target)) continue;
            includes.push_back({target.lexically_normal().generic_string(), n});
        }
    }
    return files;
}

// One message per include cycle: the files around it, each with the line that leads on.
std::vector<std::string> FindCycles(const std::map<std::string, std::vector<Include>>& files) {
    enum class Mark { Unseen, OnPath, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::pair<std::string, int>> path;  // file, line of its include on the path
    std::vector<std::string> cycles;
    auto visit = [&](auto& self, const std::string& file) -> void {
        marks[file] = Mark::OnPath;
        const auto it = files.find(file);
        if (it != files.end()) {
            for (const Include& inc : it->second) {
                path.push_back({file, inc.line});
                const Mark mark = marks[inc.target];
                if (mark == Mark::OnPath) {
                    std::string text = "include cycle:";
                    bool in = false;
                    for (const auto& [f, line] : path) {
                        in = in || f == inc.target;
                        if (in) text += " src/" + f + ":" + std::to_string(line) + " ->";
                    }
                    cycles.push_back(text + " src/" + inc.target);
                } else if (mark == Mark::Unseen) {
                    self(self, inc.target);
                }
                path.pop_back();
            }
        }
        marks[file] = Mark::Done;
    };
    for (const auto& [file, includes] : files)
        if (marks[file] == Mark::Unseen) visit(visit, file);
    return cycles;
}

TEST(IncludeOrder, EveryIncludePointsDownTheRooms) {
    const std::vector<std::string> rooms = RoomsInOrder();
    ASSERT_GE(rooms.size(), 10u) << "docs/architecture.md lists no rooms";
    std::map<std::string, std::size_t> rank;
    for (std::size_t i = 0; i < rooms.size(); ++i) rank.emplace(rooms[i], i);

    for (const auto& [file, includes] : ReadIncludes()) {
        const auto own = rank.find(RoomOf(file));
        if (own == rank.end()) {
            ADD_FAILURE() << "src/" << file << ": room " << RoomOf(file)
                          << " is not listed in docs/architecture.md";
            continue;
        }
        for (const Include& inc : includes) {
            const auto target = rank.find(RoomOf(inc.target));
            if (target == rank.end() || target->second <= own->second) continue;
            ADD_FAILURE() << "src/" << file << ":" << inc.line << ": includes " << inc.target
                          << ", but " << RoomOf(inc.target) << " is above " << RoomOf(file)
                          << " in docs/architecture.md";
        }
    }
}

TEST(IncludeOrder, NoFilesIncludeEachOtherInACircle) {
    for (const std::string& cycle : FindCycles(ReadIncludes())) ADD_FAILURE() << cycle;
}

}  // namespace
