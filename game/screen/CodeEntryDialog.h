// CodeEntryDialog: the small dialog that takes a puzzle code from the keyboard.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

// On an always-active object; `dialog` (a backdrop that blocks what lies under it and a panel)
// shows while it is open. Typed text goes into the field, Backspace takes the last character
// back, Enter plays (unless the focus ring shows on one of its controls: the ring's control is
// clicked then), the back key closes it. The field, Play and Cancel are controls of the focus
// ring; clicking the field plays too. Main thread only.
class CodeEntryDialog : public Engine::Component {
 public:
  // The field never grows beyond this many bytes.
  static constexpr std::size_t MaxLength = 24;

  // References (scene set-up).
  Engine::GameObject* dialog = nullptr;
  Engine::Text* field = nullptr;
  Engine::Text* error = nullptr;
  std::string caret = "_";
  // Given the text, plays its puzzle and answers ""; else answers the message to show.
  std::function<std::string(const std::string&)> onSubmit;

  void Open(std::string text = {}, std::string errorText = {});
  void Close();
  bool isOpen() const;
  void Submit();
  void Type(std::string_view utf8);
  void Backspace();

  const std::string& text() const { return _text; }
  const std::string& errorText() const { return _error; }

 protected:
  void Update() override;

 private:
  void Refresh();

  std::string _text;
  std::string _error;
};
