#include "engine/ui/input_field.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// Characters of UTF-8 text (the bytes that do not continue a sequence).
int Characters(const std::string& text) {
    int n = 0;
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// Cuts `text` after `limit` characters, never inside one.
void CutTo(std::string& text, int limit) {
    int n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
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
    : _textComponent(textComponent), _placeholder(placeholder), _characterLimit(characterLimit) {}

InputField::InputField(const InputField& other)
    : Selectable(other),
      _textComponent(other._textComponent),
      _placeholder(other._placeholder),
      _characterLimit(other._characterLimit),
      _text(other._text) {}

void InputField::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    _textComponent = map(_textComponent.get());
    _placeholder = map(_placeholder.get());
}

void InputField::setText(std::string text) {
    if (_characterLimit > 0 && Characters(text) > _characterLimit) CutTo(text, _characterLimit);
    if (text == _text) return;
    _text = std::move(text);
    Refresh();
    onValueChanged.Raise(_text);
}

void InputField::ActivateInputField() {
    if (_focused || !IsInteractable()) return;
    if (s_focused && s_focused != this) s_focused->DeactivateInputField();
    s_focused = this;
    _focused = true;
    if (Engine* e = Engine::TryGet()) e->Use<InputSystem>().setTextEntry(true);
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    _focused = false;
    if (s_focused == this) {
        s_focused = nullptr;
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
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    if (!_focused) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    const std::string& typed = Engine::Get().Use<InputSystem>().typedText();
    if (typed.empty()) return;
    std::string edited = _text;
    for (const char c : typed) {
        if (c == '\b')
            EraseLastCharacter(edited);
        else
            edited += c;
    }
    setText(std::move(edited));
}

void InputField::Refresh() {
    if (Text* label = _textComponent.get()) label->setText(_focused ? _text + kCaret : _text);
    if (Text* hint = _placeholder.get()) hint->gameObject().SetActive(_text.empty() && !_focused);
}

}  // namespace engine
