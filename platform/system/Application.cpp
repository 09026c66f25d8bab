// Application facilities.
#include "platform/system/Application.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/base/ProgramInfo.h"
#include "platform/system/DeviceIdentifier.h"

namespace Engine {
namespace {

// Answers the game's questions about its surroundings and passes its requests on to whichever
// backend is installed. One shared State object holds it all: the mutex guards the hooks, the
// spawner and the cached device identifier, while the three flags are atomics used without the
// lock. A request copies its hook or spawner under the lock and calls the copy after releasing it,
// so the callee may call back into these functions, SetHooks included.
struct State {
  std::mutex mutex;
  ApplicationHooks hooks;
  UrlOpener::Spawner spawner;
  std::string deviceIdFolder;  // the data folder deviceId was loaded from
  std::string deviceId;
  std::atomic<bool> splashShowing{false};
  std::atomic<bool> keepAwake{false};
  std::atomic<bool> quitRequested{false};
};

// The first caller builds the state, and the language runs that initialisation once even when
// several threads arrive together.
State& GetState() {
  static State* state = new State();  // never destroyed: workers may ask during exit
  return *state;
}

// A printable, bounded excerpt of an untrusted URL for the log.
std::string LogExcerpt(std::string_view url) {
  // The limit counts bytes: a URL of 100 bytes gives its first 80 plus "...", while one of exactly
  // 80 gets no dots.
  constexpr std::size_t kMax = 80;
  std::string out;
  for (std::size_t i = 0; i < url.size() && i < kMax; ++i) {
    auto c = static_cast<unsigned char>(url[i]);
    out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
  }
  if (url.size() > kMax) out += "...";
  return out;
}

}  // namespace

std::string Application::PersistentDataPath() {
  return FileSystem().PersistentDataPath();
}

void Application::SetPersistentDataPath(const std::string& path) {
  SetDefaultPersistentDataPath(path);
}

std::optional<std::string> Application::CheckDataFolder(const std::string& path) {
  struct stat st {};
  // stat follows links, so a link is judged by the folder it points to.
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return std::nullopt;
    // Other errors, such as a parent folder that may not be searched, refuse the path because its
    // owner and mode stay unknown.
    return "Cannot inspect the data folder " + path + ": " + std::strerror(errno);
  }
  if (!S_ISDIR(st.st_mode)) return "The data folder " + path + " is not a folder";
  // Both conditions must hold: a 0777 folder owned by the effective user passes, and so does
  // another user's 0755 folder.
  if ((st.st_mode & S_IWOTH) != 0 && st.st_uid != ::geteuid()) {
    return "The data folder " + path + " is writable by every user and owned by another one (uid " +
           std::to_string(st.st_uid) + "); choose a folder of your own (--data-dir)";
  }
  return std::nullopt;
}

SystemLanguage Application::GetSystemLanguage() {
  return SystemLanguageFromLocale(MessagesLocaleFromEnvironment());
}

std::string Application::DeviceLanguageCode() {
  return LanguageCodeFromLocale(MessagesLocaleFromEnvironment());
}

std::string Application::VersionName() {
  return std::string(ProgramInfo::Version());
}

std::string Application::DeviceUniqueIdentifier() {
  State& state = GetState();
  IFileSystem& fs = FileSystem();
  std::string folder = fs.PersistentDataPath();
  // Held through the load, so two threads asking for the first time cannot each create an
  // identifier.
  std::lock_guard lock(state.mutex);
  // One entry is cached: switching from folder A to B loads again, and so does going back to A.
  if (state.deviceId.empty() || state.deviceIdFolder != folder) {
    state.deviceId = DeviceIdentifier::LoadOrCreate(fs);
    state.deviceIdFolder = folder;
  }
  return state.deviceId;
}

bool Application::IsSplashShowing() {
  return GetState().splashShowing.load();
}
void Application::SetSplashShowing(bool showing) {
  GetState().splashShowing.store(showing);
}

bool Application::OpenURL(std::string_view url) {
  if (auto reason = UrlOpener::CheckUrl(url)) {
    Log::Warning("OpenURL refused (" + *reason + "): " + LogExcerpt(url));
    return false;
  }
  UrlOpener::Spawner spawner;
  {
    std::lock_guard lock(GetState().mutex);
    spawner = GetState().spawner;
  }
  // A string_view need not end in a zero byte, so the spawner gets an owned string of the bytes
  // just checked.
  std::string checked(url);
  return spawner ? spawner(checked) : UrlOpener::SpawnXdgOpen(checked);
}

void Application::SetUrlSpawner(UrlOpener::Spawner spawner) {
  std::lock_guard lock(GetState().mutex);
  GetState().spawner = std::move(spawner);
}

void Application::SetHooks(ApplicationHooks hooks) {
  std::lock_guard lock(GetState().mutex);
  // Replaces all three hooks together; a field left empty removes that hook.
  GetState().hooks = std::move(hooks);
}

void Application::MoveToBackground() {
  std::function<void()> hook;
  {
    std::lock_guard lock(GetState().mutex);
    hook = GetState().hooks.moveToBackground;
  }
  if (hook)
    hook();
  else
    Log::Info("MoveToBackground: this backend has no background to move to");
}

void Application::SetKeepScreenAwake(bool keepAwake) {
  GetState().keepAwake.store(keepAwake);
  std::function<void(bool)> hook;
  {
    std::lock_guard lock(GetState().mutex);
    hook = GetState().hooks.keepScreenAwake;
  }
  if (hook) hook(keepAwake);
}

bool Application::KeepScreenAwake() {
  return GetState().keepAwake.load();
}

void Application::Quit() {
  // Raised before the hook runs, so the request stands even if the hook is empty or throws.
  GetState().quitRequested.store(true);
  std::function<void()> hook;
  {
    std::lock_guard lock(GetState().mutex);
    hook = GetState().hooks.quit;
  }
  if (hook) hook();
}

bool Application::IsQuitRequested() {
  return GetState().quitRequested.load();
}

void Application::ClearQuitRequest() {
  GetState().quitRequested.store(false);
}

std::int64_t Application::UnixSecondsNow() {
  using namespace std::chrono;
  // floor rounds towards the past: 1.9 s gives 1 and -0.5 s gives -1, where a plain duration_cast
  // would give 0.
  return floor<seconds>(system_clock::now()).time_since_epoch().count();
}

}  // namespace Engine
