/*
 * Turns a level file's speed_portal entry into a gate that carries a speed. BuildSpeedPortal looks
 * the entry's "speed" text up in kSpeeds, and the row found decides the rest: the colour, the
 * number of arrows and the PlatformSpeed kept by the SpeedPortal component. The registration at
 * the end offers the builder to the level loader.
 */
#include "game/level/speed_portal.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>
#include <vector>

#include "engine/core/game_object.h"
#include "game/level/portal_detector.h"
#include "game/level/portal_look.h"
#include "game/level/prefab_registry.h"

namespace game {

namespace {

struct Speed {
    std::string_view name;
    engine::Color colour;
};

// Indexed by PlatformSpeed. A speed portal shows one arrow per step (the slow one points back).
constexpr std::array<Speed, 5> kSpeeds{{
    {"Slow", engine::Color(1, 0.6f, 0.2f)},
    {"Normal", engine::Color(0.3f, 0.8f, 1)},
    {"Fast", engine::Color(0.3f, 1, 0.4f)},
    {"VeryFast", engine::Color(1, 0.4f, 0.8f)},
    {"ExtremelyFast", engine::Color(1, 0.25f, 0.25f)},
}};

void BuildSpeedPortal(engine::GameObject& object, const engine::JsonField& entry) {
    const engine::JsonField field = entry["speed"];
    const std::string name = field.Text();
    // The table's size stands for "not found"; Fail must not return, as kSpeeds is indexed right
    // after it.
    std::size_t index = kSpeeds.size();
    std::vector<std::string_view> known;
    for (std::size_t i = 0; i < kSpeeds.size(); ++i) {
        if (kSpeeds[i].name == name) index = i;
        known.push_back(kSpeeds[i].name);
    }
    if (index == kSpeeds.size())
        field.Fail(fmt::format("unknown speed \"{}\" (known: {})", name, fmt::join(known, ", ")));
    const engine::Color colour = kSpeeds[index].colour;
    BuildPortalGate(object, PortalDetector::_speedActivated, colour);
    // Slow (0) and Normal (1) both show one arrow; ExtremelyFast (4) shows four, at offsets
    // -0.675, -0.225, 0.225 and 0.675, keeping the stack centred.
    const int arrows = std::max<int>(1, static_cast<int>(index));
    for (int i = 0; i < arrows; ++i)
        AddPortalSign(object, engine::ShapeKind::Triangle, {0.5f, 0.35f}, index == 0 ? 90 : -90,
                      {0, 0.45f * (static_cast<float>(i) - (arrows - 1) * 0.5f)}, colour);
    object.AddComponent<SpeedPortal>(static_cast<PlatformSpeed>(index));
}

const PrefabRegistration kSpeedPortal{
    "speed_portal", PrefabPlacement::Section, BuildSpeedPortal, {"speed"}};

}  // namespace

}  // namespace game
