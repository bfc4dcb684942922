#pragma once
// The picture of a character form: its two parts tinted with the chosen top and bottom colours,
// showing the shape saved for that form ("cuSh", "shSh", "ciSh", "ufSh"; the first shape when
// nothing usable is saved). Every form is drawn through here, applied once on creation.
#include "game/core/types.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

struct CustomizationData;

void ApplyFormLook(Character form, const CustomizationData* data, engine::SpriteRenderer* firstPart,
                   engine::SpriteRenderer* secondPart);

}  // namespace game
