// NativePopup: adding buttons, the encoding, showing through the chosen presenter, answers.
#include "services/dialogs/NativePopup.h"

#include <atomic>
#include <memory>
#include <stdexcept>

#include "app/native/NativePlugin.h"
#include "app/startup/MainThreadDispatcher.h"
#include "platform/diagnostics/TSLogger.h"
#include "platform/system/MainQueue.h"
#include "services/dialogs/NativePopupInEditor.h"

namespace Tamsel {

namespace {

// Builds dialogs and brings their answers back to the main thread. AddAction collects the buttons;
// Show then gives the in-game dialog the entries themselves, or the plug-in an encoded string with
// a PopupCallbacks. A plug-in answer names only a button title, which RunActionFor looks up in the
// copied entries once PostToMainThread has moved the work over. The presenter is one atomic value
// shared by all popups and read at each Show, so changing it affects later dialogs only.
std::atomic<NativePopup::Presenter> g_presenter{NativePopup::Presenter::Plugin};

// Created at first use; the static shared pointer keeps the returned reference valid between
// calls.
const TSLogger& Logger() {
  static std::shared_ptr<TSLogger> logger = TSLogger::Create<NativePopup>();
  return *logger;
}

// The plug-in's answers arrive on its own thread; the dialog's data is copied in, so the answer
// does not depend on the NativePopup object, which may be gone by then.
class PopupCallbacks final : public NativePlugin::ShowPopupCallbacks {
 public:
  PopupCallbacks(std::vector<NativePopup::ActionEntry> actions, NativePopup::Callback dismiss)
      : _actions(std::make_shared<const std::vector<NativePopup::ActionEntry>>(std::move(actions))),
        _dismiss(std::move(dismiss)) {}

  void onActionClicked(const std::string& title) override {
    // The lambda holds its own share of the entries and a copy of the title, so it can run after
    // this object is destroyed.
    NativePopup::PostToMainThread(
        [actions = _actions, title] { NativePopup::RunActionFor(*actions, title); });
  }
  void onDismiss() override {
    NativePopup::PostToMainThread([dismiss = _dismiss] {
      // Calling an empty std::function throws, hence the test.
      if (dismiss) dismiss();
    });
  }

 private:
  std::shared_ptr<const std::vector<NativePopup::ActionEntry>> _actions;
  NativePopup::Callback _dismiss;
};

}  // namespace

char ActionTypeExtensions::ToCharSymbol(ActionType actionType) {
  switch (actionType) {
    case ActionType::OK:
      return '+';
    case ActionType::Cancel:
      return '-';
    case ActionType::Neutral:
      return '=';
    case ActionType::Undefined:
      break;
  }
  return '?';
}

NativePopup::NativePopup(std::string title, std::string message)
    : Title(std::move(title)), Message(std::move(message)) {}

NativePopup& NativePopup::AddAction(ActionType actionType, std::string title, Callback callback) {
  // This comes before the duplicate test, so with three buttons even a repeated title throws.
  if (_actions.size() >= MaxActions) throw std::length_error("Too many actions");
  if (title.find('|') != std::string::npos) {
    Logger().LogWarning("Character '|' in action title is reserved. It will be removed");
    // SerializeActions separates buttons with this character. Removing it before the search below
    // means that "A|B" counts as a duplicate of an existing "AB".
    std::erase(title, '|');
  }
  for (const ActionEntry& entry : _actions) {
    // Answers are matched by title alone, so a second button with the same title could never be
    // told from the first.
    if (entry.Title == title) {
      Logger().LogWarning("An action with title " + title + " already exists, ignoring it");
      return *this;
    }
  }
  _actions.push_back({actionType, std::move(title), std::move(callback)});
  return *this;
}

std::string NativePopup::SerializeActions() const {
  std::string out;
  for (std::size_t i = 0; i < _actions.size(); ++i) {
    if (i > 0) out += '|';
    out += ActionTypeExtensions::ToCharSymbol(_actions[i].Type);
    out += _actions[i].Title;
  }
  return out;
}

void NativePopup::Show() const {
  if (_actions.empty()) throw std::logic_error("At least one action is required");
  if (presenter() == Presenter::InGame) {
    NativePopupInEditor::Show(Title, Message, _actions, DismissCallback);
    return;
  }
  // The callbacks object takes copies, which lets ShowAlert and ShowConfirm show a local popup
  // that ends when they return.
  NativePlugin::DialogUtils::showPopup(Title, Message, SerializeActions(),
                                       std::make_shared<PopupCallbacks>(_actions, DismissCallback));
}

void NativePopup::ShowAlert(std::string title, std::string message, std::string okButtonText) {
  NativePopup popup(std::move(title), std::move(message));
  popup.AddAction(ActionType::OK, std::move(okButtonText));
  popup.Show();
}

void NativePopup::ShowAlert(std::string message, std::string okButtonText) {
  ShowAlert(std::string(), std::move(message), std::move(okButtonText));
}

// Both buttons hold a copy of onResult. No DismissCallback is set, so closing the dialog without a
// button reports no result. If both texts are equal, AddAction ignores the second and only true
// can be reported.
void NativePopup::ShowConfirm(std::string title, std::string message, std::string ok,
                              std::string cancel, std::function<void(bool)> onResult) {
  NativePopup popup(std::move(title), std::move(message));
  popup.AddAction(ActionType::OK, std::move(ok), [onResult] {
    if (onResult) onResult(true);
  });
  popup.AddAction(ActionType::Cancel, std::move(cancel), [onResult] {
    if (onResult) onResult(false);
  });
  popup.Show();
}

void NativePopup::SetPresenter(Presenter presenter) {
  g_presenter.store(presenter);
}

NativePopup::Presenter NativePopup::presenter() {
  return g_presenter.load();
}

void NativePopup::RunActionFor(const std::vector<ActionEntry>& actions, std::string_view title) {
  for (const ActionEntry& entry : actions) {
    if (entry.Title != title) continue;
    if (entry.Callback) entry.Callback();
    // The search ends at the first match even when that button has no callback.
    return;
  }
}

void NativePopup::PostToMainThread(std::function<void()> work) {
  if (MainThreadDispatcher::InstanceExists()) {
    try {
      // current() is evaluated before the argument is moved from, so if it throws, work is still
      // whole for the queue below.
      MainThreadDispatcher::current().Enqueue(std::move(work));
      return;
    } catch (const std::logic_error&) {
      // The dispatcher went in between; the engine's queue still reaches the main thread.
    }
  }
  Engine::MainQueue::Post(std::move(work));
}

}  // namespace Tamsel
