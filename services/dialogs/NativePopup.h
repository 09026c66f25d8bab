// NativePopup: system dialogs with one to three buttons, their button encoding and answers.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Tamsel {

enum class ActionType { Undefined = 0, OK = 1, Cancel = 2, Neutral = 3 };

struct ActionTypeExtensions {
  // '?', '+', '-', '=' for Undefined, OK, Cancel, Neutral; '?' for a value outside the list.
  static char ToCharSymbol(ActionType actionType);
};

// A dialog with an optional title, a message and up to three buttons. Show hands it to the
// presenter chosen for this build: the native plug-in's dialog (DialogUtils::showPopup), or the
// in-game dialog (NativePopupInEditor). Whichever answers, the callbacks run on the main thread.
class NativePopup {
 public:
  using Callback = std::function<void()>;

  struct ActionEntry {
    ActionType Type = ActionType::Undefined;
    std::string Title;               // unique within the dialog, never holding '|'
    std::function<void()> Callback;  // may be empty
  };

  enum class Presenter { Plugin, InGame };

  static constexpr std::size_t MaxActions = 3;

  std::string Title;
  std::string Message;
  Callback DismissCallback;  // run when the dialog closes without a button; may be empty

  NativePopup(std::string title, std::string message);

  // Appends a button. '|' is removed from the title (with a warning); a title already used is
  // ignored (with a warning). Throws std::length_error "Too many actions" past three buttons.
  NativePopup& AddAction(ActionType actionType, std::string title, Callback callback = {});
  // Throws std::logic_error "At least one action is required" without buttons.
  void Show() const;

  const std::vector<ActionEntry>& Actions() const { return _actions; }
  // Each button's symbol and title in the order added, joined by "|": "+Yes|-No".
  std::string SerializeActions() const;

  static void ShowAlert(std::string title, std::string message, std::string okButtonText);
  static void ShowAlert(std::string message, std::string okButtonText);
  // onResult(true) for `ok`, onResult(false) for `cancel`.
  static void ShowConfirm(std::string title, std::string message, std::string ok,
                          std::string cancel, std::function<void(bool)> onResult);

  // Which dialog Show uses from now on (the scene set-up chooses; the plug-in by default).
  static void SetPresenter(Presenter presenter);
  static Presenter presenter();

  // What an answer of the plug-in does, once it is on the main thread: the callback of the first
  // button titled `title` (nothing when there is none or it has no callback).
  static void RunActionFor(const std::vector<ActionEntry>& actions, std::string_view title);
  // Runs `work` on the main thread: through the MainThreadDispatcher, or the engine's main queue
  // when the scene has none. Any thread.
  static void PostToMainThread(std::function<void()> work);

 private:
  std::vector<ActionEntry> _actions;
};

}  // namespace Tamsel
