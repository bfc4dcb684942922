/*
 * Turns script text into a checked list of events, and gives each event its frame and its place on
 * the actual screen. Read loads a file and hands it to Parse, which stops at the first mistake.
 * Players of a script then use FrameOf to time an event and PointerEvent to deliver it. They can
 * rely on Parse for times in order and a finger that goes down before it moves or lifts.
 */
#include "game/scenes/touch_script.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "engine/core/game_area.h"
#include "engine/core/printable.h"
#include "engine/storage/atomic_file.h"

namespace game {

namespace {

// The carriage return is trimmed too, since getline leaves it on lines that end in CR LF.
std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

// What a message quotes of a line: enough to find it, never a flood.
constexpr std::size_t kQuoted = 80;

std::string Quoted(std::string_view text) {
    return fmt::format("\"{}\"", engine::Printable(text, kQuoted));
}

// strtod stops at the first character it cannot use, so "1.5x" fails the end test, while "inf" and
// "nan" fail the finite one. Empty text needs its own test because its end pointer would match. On
// failure `out` is left alone.
bool ParseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

engine::Vec2 TouchScript::Event::InputPosition(int windowWidth, int windowHeight) const {
    const engine::GameArea area = engine::GameArea::Of(windowWidth, windowHeight);
    const engine::Vec2 scale(static_cast<float>(area.width) / kWidth,
                             static_cast<float>(area.height) / kHeight);
    // kFingerAt already counts from the bottom, so it is only scaled; a written place is also
    // flipped. In a 640 x 360 area the default becomes (320, 120) and a written (100, 200) becomes
    // (50, 260).
    if (!at) return kFingerAt * scale;
    return {at->x * scale.x, static_cast<float>(area.height) - at->y * scale.y};
}

engine::PointerEvent TouchScript::Event::PointerEvent(int windowWidth, int windowHeight) const {
    const auto kind = action == Action::Down ? engine::PointerEvent::Kind::Down
                      : action == Action::Up ? engine::PointerEvent::Kind::Up
                                             : engine::PointerEvent::Kind::Move;
    return {kind, InputPosition(windowWidth, windowHeight)};
}

std::uint64_t TouchScript::FrameOf(double time, double frame) {
    // Far beyond any run (and beyond what a frame count holds): never played.
    if (time / frame > 1e15) return std::numeric_limits<std::uint64_t>::max();
    // The same test the run makes each frame, so both agree to the last bit.
    auto reached = [time, frame](std::uint64_t f) {
        return time <= static_cast<double>(f) * frame + 1e-9;
    };
    // The division gives only a first guess, which rounding may leave a frame off, so the loops
    // settle it. With 1/60 s frames, 0.06 s guesses 3, but frame 3 ends at 0.05 s, so the answer
    // is 4. Time 0 gives frame 1.
    std::uint64_t f = std::max<std::uint64_t>(1, static_cast<std::uint64_t>(time / frame));
    while (!reached(f)) ++f;
    while (f > 1 && reached(f - 1)) --f;
    return f;
}

bool TouchScript::Parse(std::string_view text, const std::string& name, TouchScript& out,
                        std::string& error) {
    // Events read before a mistake stay in `out`, so use it only when true is returned.
    out.events.clear();
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::istringstream lines{std::string(text)};
    std::string raw;
    int number = 0;
    bool down = false;
    auto fail = [&](const std::string& what) {
        error = fmt::format("{}:{}: {}", name, number, what);
        return false;
    };
    while (std::getline(lines, raw)) {
        // Blank and comment lines count too, so the number in a message matches the file.
        ++number;
        const std::string line = Trim(std::string_view(raw).substr(0, raw.find('#')));
        if (line.empty()) continue;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if ((w.size() != 2 && w.size() != 4))
            return fail("expected \"SECONDS down|up\" or \"SECONDS down|move|up X Y\", found " +
                        Quoted(line));
        Event e;
        if (!ParseNumber(w[0], e.time) || e.time < 0)
            return fail(Quoted(w[0]) + " is not a time in seconds (0 or more)");
        if (w[1] == "down")
            e.action = Action::Down;
        else if (w[1] == "up")
            e.action = Action::Up;
        else if (w[1] == "move")
            e.action = Action::Move;
        else if (w[1] == "checkpoint" && w.size() == 2)
            e.action = Action::Checkpoint;
        else if (w[1] == "uncheckpoint" && w.size() == 2)
            e.action = Action::Uncheckpoint;
        else
            return fail(
                "expected \"down\", \"up\", \"move\", \"checkpoint\" or \"uncheckpoint\", found " +
                Quoted(w[1]));
        if (w.size() == 4) {
            double x = 0, y = 0;
            if (!ParseNumber(w[2], x) || !ParseNumber(w[3], y) || x < 0 || y < 0 || x > kWidth ||
                y > kHeight)
                return fail(fmt::format("{} is not a place on the {} x {} screen",
                                        Quoted(w[2] + " " + w[3]), kWidth, kHeight));
            e.at = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
        } else if (e.action == Action::Move) {
            return fail("\"move\" needs the place it moves to: \"SECONDS move X Y\"");
        }
        // Equal times are accepted and keep their written order.
        if (!out.events.empty() && e.time < out.events.back().time)
            return fail(fmt::format("events must be in time order ({} comes after {})", e.time,
                                    out.events.back().time));
        // Checkpoints neither need nor change the finger's state, so they may stand between a down
        // and its up. A script may also end with the finger still down.
        const bool finger = e.action != Action::Checkpoint && e.action != Action::Uncheckpoint;
        if (finger && e.action == Action::Down && down) return fail("the finger is already down");
        if (finger && e.action != Action::Down && !down) return fail("the finger is not down");
        if (finger) down = e.action != Action::Up;
        out.events.push_back(e);
    }
    return true;
}

bool TouchScript::Read(const std::filesystem::path& path, TouchScript& out, std::string& error) {
    std::string why;
    const std::optional<std::string> text = engine::AtomicFile::Read(path, &why, kMaxBytes);
    if (!text) {
        // A failed read that gives no reason is reported as a missing file.
        error = path.string() + ": cannot be read (" + (why.empty() ? "no such file" : why) + ")";
        return false;
    }
    return Parse(*text, path.string(), out, error);
}

}  // namespace game

namespace game {

std::string TouchScript::Text() const {
    std::string text;
    for (const Event& e : events) {
        const char* action = e.action == Action::Down ? "down"
                             : e.action == Action::Up ? "up"
                                                      : "move";
        // Scaling can leave a time that already has four decimals just under a whole number; the
        // 1e-6 keeps the floor from dropping it a step. 1.23456 becomes 12345.6, then 12345, and
        // is written 1.2345. Rounding every time down also keeps the events in order for Parse.
        text += fmt::format("{:.4f} {}", std::floor(e.time * 1e4 + 1e-6) / 1e4, action);
        if (e.at) text += fmt::format(" {} {}", e.at->x, e.at->y);
        text += '\n';
    }
    return text;
}

}  // namespace game
