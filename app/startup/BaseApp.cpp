// BaseApp: the creation, start, pause/resume and quit steps of the application object.
#include "app/startup/BaseApp.h"

#include <chrono>
#include <stdexcept>

#include "app/startup/MainThreadDispatcher.h"
#include "app/startup/NativeCallbacks.h"
#include "app/startup/NativeUtils.h"
#include "platform/diagnostics/CrashReporter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/system/Application.h"

namespace Tamsel {

namespace {

// Brings the application object up and passes pause and resume on to its services. Awake publishes
// the shared `_current` pointer, fills the empty service slots and only then uses them, so its
// order of steps matters. Start installs analytics and runs the resume handling itself if no pause
// callback has come yet. The URL builders only assemble strings, which the public operations hand
// to the engine to open.
std::string EscapeSpaces(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ' ')
      out += "%20";
    else
      out += c;
  }
  return out;
}

}  // namespace

// --- AdNetworkBinderFactory ---

BaseApp::AdNetworkBinderFactory::AdNetworkBinderFactory(
    std::shared_ptr<IAdNetworksService> adNetworks)
    : _adNetworks(adNetworks ? std::move(adNetworks) : std::make_shared<NoAdNetworksService>()) {}

std::shared_ptr<Ads::IAdNetworkBinder> BaseApp::AdNetworkBinderFactory::CreateBinder(
    Ads::AdNetwork network, Ads::AdsManager* adsManager) {
  switch (network) {
    case Ads::AdNetwork::Admob:
    case Ads::AdNetwork::IronSource:
      // Asked before creating, so that a missing adapter ends in an error naming the network
      // instead of whatever the service would return.
      if (!_adNetworks->ProvidesBinder(network))
        throw std::runtime_error(std::string(Ads::ToString(network)) +
                                 " ads are not available in this build");
      return _adNetworks->CreateBinder(network, adsManager);
    case Ads::AdNetwork::Chartboost:
    case Ads::AdNetwork::EngineAds:
      throw std::runtime_error("Can't use " + std::string(Ads::ToString(network)) +
                               ": symbol not defined");
    default:
      // None, AppLovin and EditorTesting end here, so callers must expect a null binder as well as
      // an exception.
      return nullptr;
  }
}

// --- BaseApp ---

BaseApp::BaseApp() : _logger(TSLogger::Create<BaseApp>()) {}

// `_onApplicationPauseCalled` is not copied: it starts false, so a copy does its own first resume
// handling in Start.
BaseApp::BaseApp(const BaseApp& other)
    : Component(other), BaseAppSettings(other), _logger(other._logger) {}

// Clears the pointer only if it still refers to this object. Destroying a copy, or an object that
// a later Awake has replaced, leaves the registered one in place.
BaseApp::~BaseApp() {
  if (_current == this) _current = nullptr;
}

void BaseApp::Awake() {
  _current = this;
  // The flag is static and outlives the object, so a new application object has to reset it.
  _applicationIsQuitting = false;
  Engine::FrameRate::SetTarget(frameRate);
  // Input mode (SimulateMouseWithTouches, UseMultiTouch): the engine's backends always let the
  // first touch drive the primary pointer, which is the mode this application asks for; the
  // engine has no switch for it.
  MainThreadDispatcher::InstantiateIfNotExists(scene());
  // A slot registered as null gets its absent default back.
  services.FillEmptySlots();

  IUsageDataService& usageData = *services.usage;
  // Read once, so that the record added here and the use of it further down depend on the same
  // answer.
  const bool usage = usageData.IsAvailable();
  if (usage) {
    usageData.AddRecord(gameObject());
  } else {
    Logger().LogWarning(
        "[NonFatal] Usage data is not available in this build: the launch count, the version check "
        "and the "
        "first-launch date are not kept");
  }

  scene().CreateGameObject("TSLNativeCallbacks").AddComponent<NativeCallbacks>();

  // Any choice but None ends Awake here, before remote configuration, consent and the version
  // check.
  if (localizationSource != Tamsel::LocalizationSource::None)
    throw std::runtime_error("Localization source " + std::string(ToString(localizationSource)) +
                             " was requested but its build switch is not set");

  CreateRemoteConfig();
  CreateConsentBinder();

  if (usage) {
    usageData.SetAdNetworkBinderFactory(
        std::make_shared<AdNetworkBinderFactory>(services.adNetworks));
    // Comes after the remote configuration and consent steps, so an OnAppVersionChanged override
    // runs when both have been carried out.
    if (usageData.CheckAndUpdateVersionName()) OnAppVersionChanged();
    // Zero or a negative value counts as not yet recorded; a positive date from an earlier launch
    // is kept.
    if (usageData.GetFirstLaunchDate() <= 0)
      usageData.SetFirstLaunchDate(Engine::Application::UnixSecondsNow());
  }

  services.adNetworks->RaiseEventsOnMainThread();
}

void BaseApp::CreateRemoteConfig() {
  if (remoteConfigNetwork == RemoteConfigNetwork::None) return;
  services.remoteConfig->Create(remoteConfigNetwork, QXRemoteSettingsAppId.Value());
}

void BaseApp::CreateConsentBinder() {
  if (CMPProvider == Tamsel::CMPProvider::None) return;
  services.consent->Create(CMPProvider);
}

void BaseApp::Start() {
  // Without an analytics manager the choice is ignored, even one that would otherwise throw below.
  if (analyticsNetwork != AnalyticsNetwork::None && services.analytics->ManagerExists()) {
    if (analyticsNetwork == AnalyticsNetwork::Firebase) {
      services.analytics->InstallFirebase();
    } else {
      throw std::runtime_error("Analytics service " + std::string(ToString(analyticsNetwork)) +
                               " is not enabled");
    }
  }
  // Must follow the analytics step; if that throws, this first resume handling does not run.
  if (!_onApplicationPauseCalled) OnApplicationPause(false);
}

void BaseApp::OnApplicationPause(bool isPaused) {
  // Set for a pause as well as a resume. If the first callback is a pause, Start does not resume
  // the services behind its back, and the fetch waits for the next resume.
  _onApplicationPauseCalled = true;
  services.adNetworks->SetPaused(isPaused);
  if (!isPaused && services.remoteConfig->IsRegistered()) {
    CrashReporter::TryOrReport([this] { services.remoteConfig->FetchAndUpdate(); });
  }
}

void BaseApp::OnApplicationQuit() {
  _applicationIsQuitting = true;
}

void BaseApp::OnDestroy() {
  if (_current == this) _current = nullptr;
}

std::string BaseApp::PrivacyPolicyUrl() const {
  return makerWebsite + std::string(PrivacyPolicyPath);
}

// With the name "Word Game" and version "1.2" the subject becomes
// "Word%20Game%201.2%20(Google%20Play)".
std::string BaseApp::SupportMailUrl() const {
  // OpenURL refuses raw spaces, so the store name's space is escaped like the others.
  return "mailto:" + supportEmail + "?subject=" + EscapeSpaces(supportAppName) + "%20" +
         EscapeSpaces(NativeUtils::AppVersionName()) + "%20(Google%20Play)";
}

std::string BaseApp::StorePageUrl() const {
  return "market://details?id=" + appIdentifier.Value();
}

void BaseApp::OpenPrivacyPolicy() {
  Engine::Application::OpenURL(PrivacyPolicyUrl());
  // Logged second, so an exception from OpenURL leaves the event unlogged.
  services.analytics->LogEvent(OpenPrivacyPolicyEvent);
}

void BaseApp::SendEmail() {
  Engine::Application::OpenURL(SupportMailUrl());
}

void BaseApp::GotoAppStoreRatingPage() {
  Engine::Application::OpenURL(StorePageUrl());
  services.rating->CountOkClicked();
}

}  // namespace Tamsel
