// BaseApp: the application object that starts the services in a fixed order at launch.
#pragma once

#include <memory>
#include <string>

#include "app/services/AppServices.h"
#include "app/startup/IAdNetworkBinderFactory.h"
#include "app/startup/MultiStoreString.h"
#include "app/startup/ServiceChoices.h"
#include "platform/diagnostics/TSLogger.h"
#include "platform/engine/Component.h"

namespace Tamsel {

// Set with the scene; a copy of the application object copies it whole.
struct BaseAppSettings {
  int frameRate = 60;
  MultiStoreString appIdentifier;
  std::string supportEmail;
  std::string supportAppName;
  AnalyticsNetwork analyticsNetwork = AnalyticsNetwork::None;
  RemoteConfigNetwork remoteConfigNetwork = RemoteConfigNetwork::None;
  Tamsel::LocalizationSource localizationSource = Tamsel::LocalizationSource::None;
  Tamsel::CMPProvider CMPProvider = Tamsel::CMPProvider::None;
  MultiStoreString QXRemoteSettingsAppId;
  // The maker's web site ("https://..."); the privacy policy is its page PrivacyPolicyPath.
  std::string makerWebsite;
  // The services of this build, registered by the scene set-up before the scene starts.
  AppServices services;
};

// Creation step: registers as `current`, requests `frameRate`, creates the main-thread
// dispatcher, the usage-data record and the "TSLNativeCallbacks" object, fills the service
// slots (remote configuration, consent, the ad-network binder factory), checks for a version
// change and records the first-launch date. Services read the slots only in their own start
// step or later. Start step: installs the analytics network and runs the resume handling once.
// Every resume fetches the remote configuration again.
class BaseApp : public Engine::Component, public BaseAppSettings {
 public:
  // The factory stored in the AdNetworkBinderFactory slot.
  class AdNetworkBinderFactory : public Ads::IAdNetworkBinderFactory {
   public:
    // The binders come from `adNetworks` (the absent default when null).
    explicit AdNetworkBinderFactory(std::shared_ptr<IAdNetworksService> adNetworks);

    // Admob and IronSource: their binder, or std::runtime_error "<network> ads are not
    // available in this build" when the ads service does not provide it. Chartboost and
    // EngineAds: std::runtime_error "Can't use <network>: symbol not defined". Any other
    // value: none.
    std::shared_ptr<Ads::IAdNetworkBinder> CreateBinder(Ads::AdNetwork network,
                                                        Ads::AdsManager* adsManager) override;

   private:
    std::shared_ptr<IAdNetworksService> _adNetworks;
  };

  static constexpr std::string_view OpenPrivacyPolicyEvent = "open_privacy_policy";
  static constexpr std::string_view PrivacyPolicyPath = "/privacy";

  using Settings = BaseAppSettings;

  BaseApp();
  // A copy takes the settings (one Settings value) and shares the logger.
  BaseApp(const BaseApp& other);
  ~BaseApp() override;

  // The scene's application object, from its creation step on (null before).
  static BaseApp* current() { return _current; }
  static bool ApplicationIsQuitting() { return _applicationIsQuitting; }

  // Input mode: touches also act as the primary pointer; one touch at a time.
  virtual bool UseMultiTouch() const { return false; }
  virtual bool SimulateMouseWithTouches() const { return true; }

  // Takes effect only before the start step.
  void SetActiveAnalyticsNetwork(AnalyticsNetwork network) { analyticsNetwork = network; }
  // Opens the privacy-policy page, then logs "open_privacy_policy".
  void OpenPrivacyPolicy();
  // Opens the support mail, subject "<app name> <version> (Google Play)".
  void SendEmail();
  // Opens the store page and counts the rate prompt's OK.
  void GotoAppStoreRatingPage();

  // The links the three operations open.
  std::string PrivacyPolicyUrl() const;
  std::string SupportMailUrl() const;
  std::string StorePageUrl() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool isPaused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
  // Runs in the creation step when the installed version differs from the last one seen
  // (also on the very first launch).
  virtual void OnAppVersionChanged() {}

  const TSLogger& Logger() const { return *_logger; }

 private:
  void CreateRemoteConfig();
  void CreateConsentBinder();
  void RecordUsage();

  std::shared_ptr<TSLogger> _logger;
  bool _onApplicationPauseCalled = false;

  static inline BaseApp* _current = nullptr;
  static inline bool _applicationIsQuitting = false;
};

}  // namespace Tamsel
