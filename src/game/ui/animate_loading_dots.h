#pragma once
// A "Loading" label whose trailing dots count one, two, three and round again, one step a
// second of real time, from one dot each time it is switched on.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/sequence.h"

namespace engine {
class Text;
}

namespace game {

class AnimateLoadingDots : public engine::Behaviour {
public:
    static constexpr double kStepSeconds = 1;

    // `loadingText` is the label to write (not owned).
    explicit AnimateLoadingDots(engine::Text* loadingText);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence WaitAndAddDot();

    engine::Ref<engine::Text> _loadingText;
    int _index = 0;
    engine::SequenceHandle _steps;
};

}  // namespace game
