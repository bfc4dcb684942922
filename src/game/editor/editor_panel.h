#pragma once
// The editor's controls as they stand: the palette page's items (the one in hand lit), the
// toggles lit when on, the start marker's choices, the level's name and the last message.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {
class Button;
class Image;
class InputField;
class Text;
}  // namespace engine

namespace game {

class LevelVerifier;

class EditorPanel : public engine::Behaviour {
public:
    // Items on a page of the palette.
    static constexpr int kPageSize = 8;

    // A control whose look shows a state: its plate and caption.
    struct Control {
        engine::Ref<engine::Image> plate;
        engine::Ref<engine::Text> caption;
    };
    // Set in the scene.
    struct Refs {
        std::vector<Control> paletteSlots;  // kPageSize of them
        Control fine, box, marker, form, speed, state, verify, replay;
        engine::Ref<engine::Text> message;
        engine::Ref<engine::InputField> name;
        engine::Ref<LevelVerifier> verifier;
        engine::Color off{0, 0, 0, 1};  // a plate's colour when its state is off
        engine::Color on{0, 0, 0, 1};   // ... and on
    };
    explicit EditorPanel(Refs refs) : _refs(std::move(refs)) {}

    // The palette item of slot `slot` on the page shown (-1: none).
    static int ItemOfSlot(int slot);
    // Shows the next (`step` 1) or previous (-1) page, round from the last to the first.
    static void TurnPage(int step);

    void LateUpdate() override;

private:
    Refs _refs;
};

}  // namespace game
