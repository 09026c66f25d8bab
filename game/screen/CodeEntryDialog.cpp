// CodeEntryDialog: the field's editing, the keys and the answer of a submit.
#include "game/screen/CodeEntryDialog.h"

#include <cctype>

#include "platform/engine/FocusNavigator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Text.h"

bool CodeEntryDialog::isOpen() const {
  return dialog && dialog->activeSelf();
}

void CodeEntryDialog::Open(std::string text, std::string errorText) {
  _text.clear();
  Type(text);
  _error = std::move(errorText);
  if (dialog) dialog->SetActive(true);
  Refresh();
}

void CodeEntryDialog::Close() {
  if (dialog) dialog->SetActive(false);
}

void CodeEntryDialog::Submit() {
  if (!isOpen()) return;
  _error = onSubmit ? onSubmit(_text) : std::string();
  if (_error.empty())
    Close();
  else
    Refresh();
}

void CodeEntryDialog::Type(std::string_view utf8) {
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) continue;  // control characters are keys, not text
    // A character of several bytes goes in whole or not at all.
    const bool starts = byte < 0x80 || byte >= 0xC0;
    if (starts && _text.size() >= MaxLength) break;
    if (!starts && _text.empty()) continue;
    _text.push_back(byte < 0x80 ? static_cast<char>(std::toupper(byte)) : c);
  }
  Refresh();
}

void CodeEntryDialog::Backspace() {
  // Back over continuation bytes to the start of the last character.
  while (!_text.empty()) {
    const auto byte = static_cast<unsigned char>(_text.back());
    _text.pop_back();
    if (byte < 0x80 || byte >= 0xC0) break;
  }
  Refresh();
}

void CodeEntryDialog::Refresh() {
  if (field) field->text = _text + caret;
  if (error) error->text = _error;
}

void CodeEntryDialog::Update() {
  if (!isOpen()) return;
  using Engine::Input;
  using Engine::KeyCode;
  if (Engine::BackKey::Pending()) {
    Engine::BackKey::Take(true);
    Close();
    return;
  }
  if (!Input::inputString().empty()) {
    _error.clear();
    Type(Input::inputString());
  }
  for (int i = Input::GetKeyPresses(KeyCode::Backspace); i > 0; --i) Backspace();
  // With the ring on one of the controls, Enter is the ring's: it clicks that control.
  const Engine::FocusNavigator* focus = Engine::FocusNavigator::current();
  const bool ringHasEnter = focus && focus->ringVisible() && focus->focused();
  if (Input::GetKeyDown(KeyCode::Enter) && !ringHasEnter && !Engine::FocusNavigator::KeyTaken())
    Submit();
}
