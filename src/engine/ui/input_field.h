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

    const std::string& text() const { return _text; }
    // Replaces the text (cut to the limit); raises onValueChanged when it changed.
    void setText(std::string text);
    int characterLimit() const { return _characterLimit; }
    bool isFocused() const { return _focused; }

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

    Ref<Text> _textComponent;
    Ref<Text> _placeholder;
    int _characterLimit;
    std::string _text;
    bool _focused = false;
    static inline InputField* s_focused = nullptr;
};

}  // namespace engine
