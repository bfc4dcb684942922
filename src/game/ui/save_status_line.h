#pragma once
// The line under the menu's title that tells the player when progress is not kept: saving is off
// or failing, or a damaged save was set aside (SaveStatus). Hidden while all is well; it follows
// the saves as they go, a disk that fills during the run included.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace engine {
class Text;
}

namespace game {

class SaveStatusLine : public engine::Behaviour {
public:
    // `makeLabel` builds the line (an object of its own in the menu scene, shown only with a
    // message) the first time there is something to say: a menu whose saves are well is built
    // exactly as without it.
    explicit SaveStatusLine(std::function<engine::Text*()> makeLabel)
        : _makeLabel(std::move(makeLabel)) {}

    const std::string& shown() const { return _shown; }

    void Start() override;
    void Update() override;

private:
    void Refresh();

    std::function<engine::Text*()> _makeLabel;
    engine::Ref<engine::Text> _label;
    std::uint64_t _seenChanges = ~std::uint64_t{0};
    std::string _shown;
};

}  // namespace game
