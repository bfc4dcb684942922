#pragma once
// On the character: passing a turn-off trigger announces it (the section switcher listens) and
// switches that trigger off so it fires once.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace game {

class TurnOffObjectCollisionDetection : public engine::Behaviour {
public:
    static inline engine::Event<> PlayerCollidedWithTurnOff;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
