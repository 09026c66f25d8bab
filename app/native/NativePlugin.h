// The desktop stand-in of the native plug-in: device language, display density, system dialogs.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tamsel::NativePlugin {

// Implemented by the caller of DialogUtils::showPopup. The plug-in calls it on a thread of its
// own, at most one of the two per dialog; the receiver re-posts to the main thread before acting.
class ShowPopupCallbacks {
 public:
  virtual ~ShowPopupCallbacks() = default;
  // `title` is the pressed button's title exactly as it was encoded.
  virtual void onActionClicked(const std::string& title) = 0;
  // The dialog was closed without a button (the back key).
  virtual void onDismiss() = 0;
};

class Utils {
 public:
  // The device language code ("de-DE") from the message locale (LC_ALL, LC_MESSAGES, LANG).
  static std::string getDeviceLanguageCode();
  // The display density the engine reports, rounded to whole dots per inch (0 when unknown).
  static int getDisplayMetricsDensityDpi();
};

// One button of the encoding: its symbol ('+' confirm, '-' cancel, '=' neutral, '?' undefined)
// and its title.
struct PopupButton {
  char symbol = '?';
  std::string title;
  bool operator==(const PopupButton&) const = default;
};

class DialogUtils {
 public:
  static constexpr std::size_t MaxButtons = 3;

  // Shows one dialog (title may be empty) drawn by the scene's PluginPopupHost and returns at
  // once. Main thread. Throws std::logic_error without a host and std::invalid_argument for an
  // encoding with more than MaxButtons buttons or an entry without a symbol.
  static void showPopup(const std::string& title, const std::string& message,
                        const std::string& buttons, std::shared_ptr<ShowPopupCallbacks> callbacks);

  // The button encoding: entries of a symbol and a title joined by "|"; empty gives none.
  static std::vector<PopupButton> ParseButtons(std::string_view encoding);
};

// The current activity's part the game uses.
class Activity {
 public:
  // Sends the application to the background (the window is minimised); it is not ended. An
  // error of the backend passes to the caller.
  static void moveTaskToBack(bool nonRoot);
};

// The version name of the application's own package: the project version of the build.
std::string PackageVersionName();

}  // namespace Tamsel::NativePlugin
