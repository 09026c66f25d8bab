// NativeUtils: the application's version name and the device language code from the native side.
#pragma once

#include <string>

namespace Tamsel {

class NativeUtils {
 public:
  // The installed version name (the project version of the build).
  static std::string AppVersionName();
  // The native plug-in's device language code ("de-DE").
  static std::string DeviceLanguageCode();
  // The current activity's move to the background (the window is minimised); an error of the
  // call passes to the caller.
  static void MoveTaskToBack();
};

}  // namespace Tamsel
