// The first scene's objects and their authored settings.
#include "game/scene/StartupScene.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/layout/ScreenSizeObserver.h"
#include "app/native/PluginPopupHost.h"
#include "app/pools/PoolableObjectsManager.h"
#include "app/services/AppServices.h"
#include "app/startup/App.h"
#include "app/startup/FPSManager.h"
#include "game/scene/SceneConfig.h"
#include "persistence/game_data/DataManager.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/FocusNavigator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "services/ads/AdNetworksService.h"
#include "services/ads/AdsService.h"
#include "services/analytics/AnalyticsService.h"
#include "services/consent/ConsentService.h"
#include "services/diagnostics/LogFileService.h"
#include "services/messages/InAppMessagesService.h"
#include "services/rating/RatingService.h"
#include "services/remote_config/QXServerApi.h"
#include "services/remote_config/RemoteConfigService.h"
#include "services/usage/UsageDataService.h"

namespace {

// Assembles the start-up scene in two stages: StartupServices creates the service registry from
// the launch options and the authored settings, then BuildStartupScene adds the services' objects,
// the App object and the managers. Where a launch option and an authored value both exist, the
// option wins; this lookup treats an empty address as not given. The registry starts as a local,
// is moved into the App component and is returned from there by reference, so the caller works on
// the same registry that App holds.
std::string ApiBaseUrl(const GameOptions& options) {
  return options.apiBaseUrl.empty() ? std::string(SceneSettings::ApiBaseUrl) : options.apiBaseUrl;
}

Tamsel::Utils::RatingSetup RatingSetupOf() {
  // The store identifier is the same constant that BuildStartupScene gives App as its Google Play
  // identifier, so changing it moves both. Nothing in this setup depends on the launch options.
  Tamsel::Utils::RatingSetup setup;
  Tamsel::Utils::Settings& s = setup.settings;
  s.minSecondsSinceSessionStart = SceneSettings::RateMinSecondsSinceSessionStart;
  s.minSecondsInterval = SceneSettings::RateMinSecondsInterval;
  s.maxSessionDisplays = SceneSettings::RateMaxSessionDisplays;
  s.delaySinceInterstitial = SceneSettings::RateDelaySinceInterstitial;
  s.stopShowingAtOKClicks = SceneSettings::RateStopShowingAtOKClicks;
  s.stopShowingAtLaterClicks = SceneSettings::RateStopShowingAtLaterClicks;
  s.sessionBackoffMultiplier = SceneSettings::RateSessionBackoffMultiplier;
  s.lifetimeBackoffMultiplier = SceneSettings::RateLifetimeBackoffMultiplier;
  setup.googlePlaySettings.useGooglePlayInAppReview = SceneSettings::RateUseGooglePlayInAppReview;
  setup.useSegmentation = SceneSettings::RateUseSegmentation;
  setup.platform = SceneSettings::RatePromptPlatform;
  setup.storeIdentifier = std::string(SceneSettings::AppIdentifierGooglePlay);
  return setup;
}

// --no-ads, or "0" stored under the ads key of the engine's preferences, turns every placement off.
bool AdsEnabled(const GameOptions& options) {
  // The launch option is tested first, so with --no-ads the stored preference is not read at all.
  if (!options.adsEnabled) {
    Engine::Log::Info("Ads off: --no-ads");
    return false;
  }
  const std::optional<std::string> stored =
      Engine::KeyValueStore().GetString(std::string(SceneSettings::AdsEnabledKey));
  // Only the exact text "0" turns ads off. A missing key, an empty value or another text such as
  // "false" or "00" leaves them on.
  if (stored && *stored == "0") {
    Engine::Log::Info("Ads off: the stored preference \"" +
                      std::string(SceneSettings::AdsEnabledKey) + "\" is 0");
    return false;
  }
  return true;
}

Tamsel::Consent::ConsentSdkSettings ConsentSdkSettingsOf(const GameOptions& options) {
  Tamsel::Consent::ConsentSdkSettings settings;
  // A consent status given at launch replaces the authored one; form availability has no launch
  // override.
  settings.status = options.consentStatus.value_or(SceneSettings::ConsentStatus);
  settings.formAvailable = SceneSettings::ConsentFormAvailable;
  return settings;
}

}  // namespace

// The one place where services are registered: a service folder adds its line here.
Tamsel::AppServices StartupServices(const GameOptions& options) {
  Tamsel::AppServices services;
  services.usage = std::make_shared<Tamsel::UsageDataService>(services.slots);
  services.analytics = std::make_shared<Tamsel::AnalyticsService>();
  // The remote settings and the privacy status both come from the API server, so its address is
  // set whichever remote-configuration source is chosen.
  Tamsel::QXServerApi::SetBaseUrl(ApiBaseUrl(options));
  // Remote configuration and consent are constructed after the address is set, so neither can
  // start work before it is in place.
  services.remoteConfig = std::make_shared<Tamsel::RemoteConfigService>(services.slots);
  services.consent =
      std::make_shared<Tamsel::ConsentService>(ConsentSdkSettingsOf(options), services.slots);
  services.rating = std::make_shared<Tamsel::Utils::RatingService>(RatingSetupOf(), services.slots);
  // With ads off neither ad member is assigned, so both keep the value the registry was created
  // with, and code that uses them has to allow for that. With ads on and no test fill given, the
  // fill mode is Ok.
  if (AdsEnabled(options)) {
    services.adNetworks = std::make_shared<Tamsel::Ads::AdNetworksService>(
        options.adsTestFill.value_or(Tamsel::Ads::Sdk::FillMode::Ok));
    services.ads = std::make_shared<Tamsel::Ads::AdsService>();
  }
  services.inAppMessages = std::make_shared<Tamsel::InAppMessagesService>(
      Tamsel::InAppMessagesService::DisplayFactory(), services.slots);
  services.logFile = std::make_shared<Tamsel::LogFileService>(options.logFile);
  return services;
}

Tamsel::AppServices& BuildStartupScene(Engine::Scene& scene, const GameOptions& options) {
  Tamsel::AppServices services = StartupServices(options);
  // The services' own objects come first (the log file saver first of all, so that the log file
  // also holds the lines of every other object's start-up).
  services.AddToScene(scene);
  Engine::GameObject& appObject = scene.CreateGameObject("App");
  // The fields can be filled after the component is added because its start-up waits for the
  // scene's first frame. Whatever App reads on waking must be set before that frame.
  auto& app = appObject.AddComponent<App>();
  app.frameRate = SceneSettings::FrameRate;
  app.appIdentifier.googlePlay = std::string(SceneSettings::AppIdentifierGooglePlay);
  app.supportEmail = std::string(SceneSettings::SupportEmail);
  app.supportAppName = std::string(SceneSettings::SupportAppName);
  app.makerWebsite = std::string(SceneSettings::MakerWebsite);
  app.QXRemoteSettingsAppId.googlePlay = std::string(SceneSettings::RemoteSettingsAppIdGooglePlay);
  app.analyticsNetwork = SceneSettings::AnalyticsNetwork;
  app.remoteConfigNetwork =
      options.remoteConfigNetwork.value_or(SceneSettings::RemoteConfigNetwork);
  app.CMPProvider = options.cmpProvider.value_or(SceneSettings::CMPProvider);
  app.firstGenerationMinTime = SceneSettings::FirstGenerationMinTime;
  app.minGenerationTimeAfterInterstitial = SceneSettings::MinGenerationTimeAfterInterstitial;
  // The registry moves only after AddToScene has used it. From here on the local variable is
  // moved-from, so later code must go through app.services.
  app.services = std::move(services);

  scene.CreateGameObject("DataManager").AddComponent<DataManager>();

  auto& governor = scene.CreateGameObject("FPSManager").AddComponent<Tamsel::FPSManager>();
  governor.autoCheckTweens = SceneSettings::GovernorChecksTweens;
  governor.autoCheckMouseButton0 = SceneSettings::GovernorChecksPointer;
  // This default of 60 equals App's frameRate but comes from a separate constant, so changing one
  // does not change the other.
  governor.defaultFPS = SceneSettings::DefaultFPS;
  governor.idleFPS = SceneSettings::IdleFPS;

  scene.CreateGameObject("ScreenSizeObserver").AddComponent<Tamsel::Utils::ScreenSizeObserver>();
  scene.CreateGameObject("PoolableObjectsManager")
      .AddComponent<Tamsel::Utils::PoolableObjectsManager>();
  Engine::GameObject& events = scene.CreateGameObject("EventSystem");
  events.AddComponent<Engine::EventSystem>();
  events.AddComponent<Engine::FocusNavigator>();
  scene.CreateGameObject("NativePlugin").AddComponent<Tamsel::NativePlugin::PluginPopupHost>();
  // The reference points into the App component, so it is valid only while that component exists.
  return app.services;
}
