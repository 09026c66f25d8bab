// NativeUtils: answered by the native plug-in's stand-in.
#include "app/startup/NativeUtils.h"

#include "app/native/NativePlugin.h"

namespace Tamsel {

std::string NativeUtils::AppVersionName() {
  return NativePlugin::PackageVersionName();
}

std::string NativeUtils::DeviceLanguageCode() {
  return NativePlugin::Utils::getDeviceLanguageCode();
}

void NativeUtils::MoveTaskToBack() {
  NativePlugin::Activity::moveTaskToBack(true);
}

}  // namespace Tamsel
