// NativePopupInEditor: the in-game dialog on the scene's dialog panel.
#include "services/dialogs/NativePopupInEditor.h"

#include <memory>
#include <stdexcept>

#include "app/native/PluginPopupHost.h"

namespace Tamsel {

namespace {

// Carries the dialog panel's answers back to the popup's callbacks on the main thread. Show gives
// the panel each button's symbol and title together with an InGameCallbacks that owns the actions.
// A press returns as a title, which is matched to an index for RunPressed, while a dismissal runs
// its own callback.
class InGameCallbacks final : public NativePlugin::ShowPopupCallbacks {
 public:
  // Both are held by shared pointer, so posted work can share them without copying the list.
  InGameCallbacks(std::vector<NativePopup::ActionEntry> actions, std::function<void()> dismiss)
      : _actions(std::make_shared<const std::vector<NativePopup::ActionEntry>>(std::move(actions))),
        _dismiss(std::make_shared<const std::function<void()>>(std::move(dismiss))) {}

  void onActionClicked(const std::string& title) override {
    // The capture leaves out `this`, because the work may run after this object is gone.
    NativePopup::PostToMainThread([actions = _actions, title] {
      for (std::size_t i = 0; i < actions->size(); ++i) {
        if ((*actions)[i].Title == title) {
          NativePopupInEditor::RunPressed(*actions, i);
          return;
        }
      }
    });
  }
  void onDismiss() override {
    NativePopup::PostToMainThread([dismiss = _dismiss] {
      // Calling an empty std::function would throw.
      if (*dismiss) (*dismiss)();
    });
  }

 private:
  std::shared_ptr<const std::vector<NativePopup::ActionEntry>> _actions;
  std::shared_ptr<const std::function<void()>> _dismiss;
};

}  // namespace

void NativePopupInEditor::Show(const std::string& title, const std::string& message,
                               const std::vector<NativePopup::ActionEntry>& actions,
                               std::function<void()> dismissCallback) {
  NativePlugin::PluginPopupHost* host = NativePlugin::PluginPopupHost::Instance();
  // Thrown before anything is shown, so neither kind of callback runs.
  if (!host) throw std::logic_error("NativePopupInEditor: the scene has no dialog panel");
  // The panel shows one button per action, in order; the others stay hidden.
  std::vector<NativePlugin::PopupButton> buttons;
  for (std::size_t i = 0; i < actions.size() && i < NativePopup::MaxActions; ++i)
    buttons.push_back({ActionTypeExtensions::ToCharSymbol(actions[i].Type), actions[i].Title});
  // The actions are copied, since the caller's popup may be destroyed while the dialog is open.
  host->Show(title, message, std::move(buttons),
             std::make_shared<InGameCallbacks>(actions, std::move(dismissCallback)));
}

void NativePopupInEditor::RunPressed(const std::vector<NativePopup::ActionEntry>& actions,
                                     std::size_t index) {
  if (index < actions.size() && actions[index].Callback) actions[index].Callback();
}

}  // namespace Tamsel
