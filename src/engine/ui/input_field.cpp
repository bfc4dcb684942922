/*
 * Edits a string from typed text while focused and mirrors it into a label and a placeholder.
 * Focus is exclusive: focusedField_ names the field that has it, and gaining or losing it switches
 * the input system's text entry. Update gathers the typed bytes and hands the result to setText,
 * which applies the limit and raises onValueChanged.
 */
#include "engine/ui/input_field.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// Characters of UTF-8 text (the bytes that do not continue a sequence).
int Characters(const std::string& text) {
    int n = 0;
    // Continuation bytes look like 10xxxxxx, so "aé", three bytes long, counts as 2.
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// Cuts `text` after `limit` characters, never inside one.
void CutTo(std::string& text, int limit) {
    int n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // With a limit of 2 the cut falls on the first byte of the third character, leaving the
        // second whole.
        if (n++ == limit) {
            text.resize(i);
            return;
        }
    }
}

void EraseLastCharacter(std::string& text) {
    while (!text.empty()) {
        const bool continuation = (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80;
        text.pop_back();
        if (!continuation) return;
    }
}

}  // namespace

InputField::InputField(Text* textComponent, Text* placeholder, int characterLimit)
    : textComponent_(textComponent), placeholder_(placeholder), characterLimit_(characterLimit) {}

// The copy starts unfocused and without listeners: focus and onValueChanged are left out on
// purpose of this list.
InputField::InputField(const InputField& other)
    : Selectable(other),
      textComponent_(other.textComponent_),
      placeholder_(other.placeholder_),
      characterLimit_(other.characterLimit_),
      text_(other.text_) {}

void InputField::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    // The copied references still name the original's labels until they are mapped here.
    textComponent_ = map(textComponent_.get());
    placeholder_ = map(placeholder_.get());
}

void InputField::setText(std::string text) {
    if (characterLimit_ > 0 && Characters(text) > characterLimit_) CutTo(text, characterLimit_);
    // Compared after the cut, so typing at the end of a full field raises nothing.
    if (text == text_) return;
    text_ = std::move(text);
    Refresh();
    onValueChanged.Raise(text_);
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    // Must come before text entry is switched on, because the old field switches it off as it
    // leaves.
    if (focusedField_ && focusedField_ != this) focusedField_->DeactivateInputField();
    focusedField_ = this;
    focused_ = true;
    if (Engine* e = Engine::TryGet()) e->Use<InputSystem>().setTextEntry(true);
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    if (focusedField_ == this) {
        focusedField_ = nullptr;
        if (Engine* e = Engine::TryGet()) e->Use<InputSystem>().setTextEntry(false);
    }
    Refresh();
}

void InputField::Awake() {
    Selectable::Awake();
    Refresh();
}

void InputField::OnPointerClick(const PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDisable() {
    // Otherwise a disabled field would keep the focus and leave text entry on.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    const std::string& typed = Engine::Get().Use<InputSystem>().typedText();
    if (typed.empty()) return;
    // Edits go into a copy so that one update raises at most one change: typing "ab" and a
    // backspace adds just "a".
    std::string edited = text_;
    for (const char c : typed) {
        if (c == '\b')
            EraseLastCharacter(edited);
        else
            edited += c;
    }
    setText(std::move(edited));
}

void InputField::Refresh() {
    // The caret is added to the label only and never enters text_.
    if (Text* label = textComponent_.get()) label->setText(focused_ ? text_ + kCaret : text_);
    if (Text* hint = placeholder_.get()) hint->gameObject().SetActive(text_.empty() && !focused_);
}

}  // namespace engine
