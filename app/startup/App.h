// App: the game's application object, adding in-app messages and the back-key exit to BaseApp.
#pragma once

#include <memory>

#include "app/startup/BaseApp.h"
#include "platform/base/ServiceEvent.h"

class App : public Tamsel::BaseApp {
 public:
  // Read by the game flow.
  float minGenerationTimeAfterInterstitial = 0;  // seconds
  float firstGenerationMinTime = 0;              // seconds

  App();
  App(const App& other);
  ~App() override;

  // BaseApp::current as an App. Throws std::logic_error when there is no application object
  // or it is not an App.
  static App& current();

  // Sends the application to the background (it is not ended); an error passes to the caller.
  void ExitApplication();

 protected:
  void Start() override;
  void OnApplicationPause(bool isPaused) override;

 private:
  void DisplayInAppMessages();

  // Handed to the configuration's update event, which may outlive this object.
  std::shared_ptr<App*> _self;
  // DisplayInAppMessages on every configuration update, for as long as this object lives.
  Tamsel::Subscription _configUpdated;
};
