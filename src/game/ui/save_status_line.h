#pragma once
// The line under the menu's title that tells the player when progress is not kept: saving is off
// or failing, or a damaged save was set aside (SaveStatus). Hidden while all is well; it follows
// the saves as they go, a disk that fills during the run included.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace engine {
class Text;
}

namespace game {

class SaveStatusLine : public engine::Behaviour {
public:
    // `label` is the line, on an object of its own in the menu scene (shown only with a message).
    explicit SaveStatusLine(engine::Text* label) : _label(label) {}

    const std::string& shown() const { return _shown; }

    void Start() override;
    void Update() override;

private:
    void Refresh();

    engine::Ref<engine::Text> _label;
    std::string _shown;
};

}  // namespace game
