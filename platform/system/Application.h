// Application facilities: data folder, languages, version, device id, splash, links, backend hooks.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/SystemLanguage.h"
#include "platform/system/UrlOpener.h"

namespace Engine {

// What the running backend does when the game asks to leave the foreground, keep the display on
// or quit. Each may be empty.
struct ApplicationHooks {
  std::function<void()> moveToBackground;
  std::function<void(bool keepAwake)> keepScreenAwake;
  std::function<void()> quit;
};

// Main-thread facilities; the queries may be called from any thread.
class Application {
 public:
  // The persistent data folder of the installed file system (Engine::FileSystem()).
  static std::string PersistentDataPath();
  // Points the default file system at `path` (--data-dir); empty restores the default folder.
  static void SetPersistentDataPath(const std::string& path);
  // Why `path` must not be used as the data folder, or none: a folder that others may write to
  // (world-writable) and that the user does not own lets another user plant links to files the
  // player can write. A folder that does not exist yet is fine (it is created for the user).
  static std::optional<std::string> CheckDataFolder(const std::string& path);

  // The system language and the device language code ("de-DE"), from the message locale
  // (LC_ALL, LC_MESSAGES, LANG), read at each call.
  static SystemLanguage GetSystemLanguage();
  static std::string DeviceLanguageCode();

  // The game's version name: the build's version (ProgramInfo::Version, "0.1.0+gabc1234").
  static std::string VersionName();
  // The current UTC time in whole seconds since 1970-01-01 (what stored dates hold).
  static std::int64_t UnixSecondsNow();

  // The stable device identifier, kept in the data folder (see DeviceIdentifier); loaded once per
  // data folder and then cached.
  static std::string DeviceUniqueIdentifier();

  // Whether the start-up splash is on screen. The desktop backends show none unless they set it.
  static bool IsSplashShowing();
  static void SetSplashShowing(bool showing);

  // Opens `url` in the desktop's handler when UrlOpener::CheckUrl allows it; a refused URL is
  // logged as a warning. Returns whether the handler was started.
  static bool OpenURL(std::string_view url);
  // Replaces the spawner (tests, backends); an empty one restores UrlOpener::SpawnXdgOpen.
  static void SetUrlSpawner(UrlOpener::Spawner spawner);

  // Backend hooks. Without a backend hook, MoveToBackground only logs, SetKeepScreenAwake only
  // records the wish, and Quit only raises IsQuitRequested for the frame loop to see.
  static void SetHooks(ApplicationHooks hooks);
  // An error raised by the hook passes to the caller.
  static void MoveToBackground();
  static void SetKeepScreenAwake(bool keepAwake);
  static bool KeepScreenAwake();
  static void Quit();
  static bool IsQuitRequested();
  // Forgets an earlier Quit, for a process that runs several sessions (tests).
  static void ClearQuitRequest();
};

}  // namespace Engine
