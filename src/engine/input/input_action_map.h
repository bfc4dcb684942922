#pragma once
// A named group of actions switched on and off together.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_action.h"

namespace engine {

class InputActionMap {
public:
    explicit InputActionMap(std::string name);
    ~InputActionMap();
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return name_; }
    // The map owns its actions.
    InputAction& AddAction(std::string name);
    InputAction* FindAction(std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }

    void Enable();
    void Disable();
    bool enabled() const { return enabled_; }

private:
    friend class InputSystem;
    std::string name_;
    std::vector<std::unique_ptr<InputAction>> actions_;
    bool enabled_ = false;
};

}  // namespace engine
