#pragma once
// A touch script for headless runs: one event a line, "SECONDS down", "SECONDS up" or, with a place
// on the screen, "SECONDS down X Y", "SECONDS move X Y", "SECONDS up X Y"; "#" starts a comment. X
// and Y are pixels of the 1280 x 720 headless screen from its top-left corner, as in a screenshot;
// on a screen of another size they are scaled to the game's area of it (a portrait window's 4:3
// band), so a script's touches land on the same controls on every screen (a level's timing still
// follows the screen's shape, as the character's place does). A line without a place touches where
// a player's thumb plays: the lower middle of the screen, clear of the controls. Times are seconds
// since the run's first scene: the level scene of a run given a level, else the menu.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/pointer_event.h"

namespace game {

struct TouchScript {
    // The headless screen the places are given on.
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
    // Where a line without a place touches, in the input system's pixels of the 1280 x 720 game
    // area (bottom-left origin).
    static constexpr engine::Vec2 kFingerAt{640, 240};

    // Checkpoint and Uncheckpoint place and take back a practice checkpoint (keys Z and X).
    enum class Action { Down, Up, Move, Checkpoint, Uncheckpoint };
    struct Event {
        double time = 0;
        Action action = Action::Down;
        std::optional<engine::Vec2> at;  // screen pixels, top-left origin, as written

        // The place for the input system (the game area's pixels, bottom-left origin) on a
        // screen of `windowWidth` x `windowHeight` pixels.
        engine::Vec2 InputPosition(int windowWidth = kWidth, int windowHeight = kHeight) const;
        // The touch for the input system (a Down, Up or Move: never a checkpoint's).
        engine::PointerEvent PointerEvent(int windowWidth, int windowHeight) const;
    };
    std::vector<Event> events;

    // The frame (1, 2, ...) of a headless run of `frame`-second frames in which an event at
    // `time` is played: the first whose end reaches it.
    static std::uint64_t FrameOf(double time, double frame);

    // A script longer than this is refused unread (a recorded one is a few kilobytes).
    static constexpr std::uintmax_t kMaxBytes = 1u << 20;

    // Parses `text` (a leading UTF-8 byte-order mark is skipped); on a mistake returns false with
    // `error` as "<name>:<line>: <what>".
    static bool Parse(std::string_view text, const std::string& name, TouchScript& out,
                      std::string& error);
    // Reads and parses the file at `path`, refusing what is not a regular file (a pipe, a
    // device) or holds more than kMaxBytes; on a mistake returns false with `error` naming it.
    static bool Read(const std::filesystem::path& path, TouchScript& out, std::string& error);
    // The script as Parse reads it ("SECONDS down|move|up [X Y]" lines). Each time is written to
    // a ten-thousandth of a second and rounded down, never up: a frame is far longer, so every
    // event plays in the frame it had.
    std::string Text() const;
};

}  // namespace game
