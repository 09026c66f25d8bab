// NativePopupInEditor: the dialog drawn with the game's own interface, for a desktop without the
// plug-in.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "services/dialogs/NativePopup.h"

namespace Tamsel {

// Shows the dialog on the scene's dialog panel (the plug-in stand-in's PluginPopupHost, so the
// two look alike). Pressing a button closes the dialog and runs that button's callback only; the
// back key closes it and runs only the dismissal callback, which means "closed without a
// button". Both run on the main thread.
class NativePopupInEditor {
 public:
  // Throws std::logic_error when the scene has no dialog panel.
  static void Show(const std::string& title, const std::string& message,
                   const std::vector<NativePopup::ActionEntry>& actions,
                   std::function<void()> dismissCallback);

  // What pressing button `index` does: the action's callback, and nothing else.
  static void RunPressed(const std::vector<NativePopup::ActionEntry>& actions, std::size_t index);
};

}  // namespace Tamsel
