// App: start step, resume handling and the in-app messages lookup.
#include "app/startup/App.h"

#include <stdexcept>

#include "app/startup/NativeUtils.h"

// Looks up in-app messages at start, on a resume and after a remote-configuration update. _self is
// a shared cell with this object's address, which the update handler captures instead of `this`.
// The destructor nulls the cell, so a handler that outlives the App finds null and does nothing.
App::App() : _self(std::make_shared<App*>(this)) {}

// A copy gets a cell of its own and no subscription; it subscribes in its own Start.
App::App(const App& other)
    : BaseApp(other),
      minGenerationTimeAfterInterstitial(other.minGenerationTimeAfterInterstitial),
      firstGenerationMinTime(other.firstGenerationMinTime),
      _self(std::make_shared<App*>(this)) {}

App::~App() {
  *_self = nullptr;
}

App& App::current() {
  Tamsel::BaseApp* base = Tamsel::BaseApp::current();
  if (!base) throw std::logic_error("App.current: there is no application object");
  auto* app = dynamic_cast<App*>(base);
  if (!app) throw std::logic_error("App.current: the application object is not an App");
  return *app;
}

void App::ExitApplication() {
  Tamsel::NativeUtils::MoveTaskToBack();
}

void App::Start() {
  BaseApp::Start();
  DisplayInAppMessages();
  if (services.remoteConfig->IsRegistered()) {
    _configUpdated = services.remoteConfig->ConfigUpdated().Subscribe([self = _self] {
      if (*self) (*self)->DisplayInAppMessages();
    });
  }
}

void App::OnApplicationPause(bool isPaused) {
  BaseApp::OnApplicationPause(isPaused);
  if (!isPaused) DisplayInAppMessages();
}

void App::DisplayInAppMessages() {
  std::string language;
  if (std::optional<std::string> code = services.usage->LocalizationLanguageCode())
    language = *code;
  // An absent code and an empty one both fall back to the device's language.
  if (language.empty()) language = Tamsel::NativeUtils::DeviceLanguageCode();
  services.inAppMessages->DisplayActiveMessages(language);
}
