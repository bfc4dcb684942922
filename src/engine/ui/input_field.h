#pragma once
// A one-field text box: a tap focuses it and typing (the system's text input, which brings up a
// phone's keyboard) edits its text until it is switched off or another field takes the focus.
// It shows its text in `textComponent` (with a caret while focused) and `placeholder` while it
// is empty.
#include <string>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"

namespace engine {

class Text;

class InputField : public Selectable {
public:
    static constexpr const char* kCaret = "|";

    // `textComponent` and `placeholder` are labels of the field's own tree (not owned); at most
    // `characterLimit` characters (0: no limit).
    InputField(Text* textComponent, Text* placeholder, int characterLimit = 0);
    InputField(const InputField& other);

    const std::string& text() const { return text_; }
    // Replaces the text (cut to the limit); raises onValueChanged when it changed.
    void setText(std::string text);

    // Takes or gives up the keyboard.
    void ActivateInputField();
    void DeactivateInputField();

    // Listeners are owned by the caller's closures.
    Event<const std::string&> onValueChanged;

    void OnPointerClick(const PointerEventData& e) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

private:
    void Refresh();

    Ref<Text> textComponent_;
    Ref<Text> placeholder_;
    int characterLimit_;
    std::string text_;
    bool focused_ = false;
    static inline InputField* focusedField_ = nullptr;
};

}  // namespace engine
