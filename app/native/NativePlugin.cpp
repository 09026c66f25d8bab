// The desktop stand-in of the native plug-in's operations.
#include "app/native/NativePlugin.h"

#include <cmath>
#include <stdexcept>

#include "app/native/PluginPopupHost.h"
#include "platform/engine/Screen.h"
#include "platform/system/Application.h"

namespace Tamsel::NativePlugin {

// Most operations here forward straight to the engine's queries and keep no state. Dialogs take a
// longer path: showPopup splits the encoded button string with ParseButtons, then hands the result
// and the callbacks to the PluginPopupHost, which has to exist in the scene by then.
std::string Utils::getDeviceLanguageCode() {
  return Engine::Application::DeviceLanguageCode();
}

int Utils::getDisplayMetricsDensityDpi() {
  const float dpi = Engine::Screen::dpi();
  // lround rounds halves away from zero, so 159.5 becomes 160.
  return dpi > 0 ? static_cast<int>(std::lround(dpi)) : 0;
}

std::vector<PopupButton> DialogUtils::ParseButtons(std::string_view encoding) {
  std::vector<PopupButton> buttons;
  if (encoding.empty()) return buttons;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = encoding.find('|', start);
    // For "+OK|-No" the first pass finds the bar at 3 and takes "+OK"; start becomes 4, no further
    // bar is found, and the rest, "-No", ends the loop.
    const std::string_view entry =
        encoding.substr(start, bar == std::string_view::npos ? bar : bar - start);
    // A trailing bar, as in "+OK|", also ends up here with an empty entry. The check must precede
    // front(), which is undefined on an empty view.
    if (entry.empty()) throw std::invalid_argument("showPopup: a button entry without a symbol");
    const char symbol = entry.front();
    if (symbol != '+' && symbol != '-' && symbol != '=' && symbol != '?')
      throw std::invalid_argument(std::string("showPopup: unknown button symbol '") + symbol + "'");
    buttons.push_back({symbol, std::string(entry.substr(1))});
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return buttons;
}

void DialogUtils::showPopup(const std::string& title, const std::string& message,
                            const std::string& buttons,
                            std::shared_ptr<ShowPopupCallbacks> callbacks) {
  PluginPopupHost* host = PluginPopupHost::Instance();
  if (!host) throw std::logic_error("showPopup: no PluginPopupHost in the scene");
  // Parsing and the count check come before the host is asked to show anything, so a bad encoding
  // opens no dialog.
  std::vector<PopupButton> parsed = ParseButtons(buttons);
  if (parsed.size() > MaxButtons)
    throw std::invalid_argument("showPopup: at most 3 buttons, not " +
                                std::to_string(parsed.size()));
  host->Show(title, message, std::move(parsed), std::move(callbacks));
}

void Activity::moveTaskToBack(bool nonRoot) {
  (void)nonRoot;  // the desktop has no task stack: the window is minimised either way
  Engine::Application::MoveToBackground();
}

std::string PackageVersionName() {
  return Engine::Application::VersionName();
}

}  // namespace Tamsel::NativePlugin
