#pragma once
// Names a dialog, menu or area for whoever follows what the player sees (headless runs print it):
// the object it sits on is the dialog's canvas, and its being switched on or off is the dialog
// opening or closing.
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace game {

class DialogVisibility : public engine::Behaviour {
public:
    // Raised with the dialog's name and whether it is now open.
    static inline engine::Event<std::string_view, bool> OnDialogVisibilityChanged;

    explicit DialogVisibility(std::string name) : _name(std::move(name)) {}
    DialogVisibility(const DialogVisibility&) = default;

    const std::string& name() const { return _name; }

    void OnEnable() override { OnDialogVisibilityChanged.Raise(_name, true); }
    void OnDisable() override { OnDialogVisibilityChanged.Raise(_name, false); }

private:
    std::string _name;
};

}  // namespace game
