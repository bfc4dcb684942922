// The attempt counter shown in the level near its start. It sits directly under the level root
// (where the death flow finds it) and travels with the level.
#include "engine/render/text_mesh.h"
#include "game/common/tags.h"
#include "game/level/level_fields.h"
#include "game/level/prefab_registry.h"
#include "game/save/text_lengths.h"

namespace game {

namespace {

void BuildAttemptText(engine::GameObject& object, const engine::JsonField& entry) {
    object.setTag(tags::kAttemptText);
    auto& text = object.AddComponent<engine::TextMesh>(
        OptionalText(entry, "text", "Attempt 1", kMaxNameLength),
        OptionalFloat(entry, "characterSize", 1.2f, {0.05f, 50}), engine::Color(1, 1, 1, 0.9f), 3);
    text.setBold(true);
}

// One per level: the death flow writes only the first it finds.
const PrefabRegistration kAttemptText{{.name = "attempt_text",
                                       .placement = PrefabPlacement::Root,
                                       .build = BuildAttemptText,
                                       .fields = {"text", "characterSize"},
                                       .aliases = {},
                                       .onePerLevel = true,
                                       .check = nullptr}};

}  // namespace

}  // namespace game
