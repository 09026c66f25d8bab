// BaseApp: the creation, start, pause/resume and quit steps of the application object.
#include "app/startup/BaseApp.h"

#include <chrono>
#include <stdexcept>

#include "app/startup/MainThreadDispatcher.h"
#include "app/startup/NativeCallbacks.h"
#include "app/startup/NativeUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/system/Application.h"
#include "platform/diagnostics/CrashReporter.h"

namespace Tamsel {

namespace {

std::string NotAvailable(std::string_view what, std::string_view choice) {
  return std::string(what) + " " + std::string(choice) + " is not available in this build";
}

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

std::int64_t UnixSecondsNow() {
  using namespace std::chrono;
  return floor<seconds>(system_clock::now()).time_since_epoch().count();
}

}  // namespace

// --- AdNetworkBinderFactory ---

std::shared_ptr<Ads::IAdNetworkBinder> BaseApp::AdNetworkBinderFactory::CreateBinder(
    Ads::AdNetwork network, Ads::AdsManager* adsManager) {
  switch (network) {
    case Ads::AdNetwork::Admob:
    case Ads::AdNetwork::IronSource: {
      const Creator& creator = network == Ads::AdNetwork::Admob ? _admob : _ironSource;
      if (!creator)
        throw std::runtime_error(std::string(Ads::ToString(network)) +
                                 " ads are not available in this build");
      return creator(adsManager);
    }
    case Ads::AdNetwork::Chartboost:
    case Ads::AdNetwork::EngineAds:
      throw std::runtime_error("Can't use " + std::string(Ads::ToString(network)) +
                               ": symbol not defined");
    default:
      return nullptr;
  }
}

// --- BaseApp ---

BaseApp::BaseApp() : _logger(TSLogger::Create<BaseApp>()) {}

BaseApp::BaseApp(const BaseApp& other)
    : Component(other),
      frameRate(other.frameRate),
      appIdentifier(other.appIdentifier),
      supportEmail(other.supportEmail),
      supportAppName(other.supportAppName),
      analyticsNetwork(other.analyticsNetwork),
      remoteConfigNetwork(other.remoteConfigNetwork),
      localizationSource(other.localizationSource),
      CMPProvider(other.CMPProvider),
      QXRemoteSettingsAppId(other.QXRemoteSettingsAppId),
      makerWebsite(other.makerWebsite),
      services(other.services),
      _logger(other._logger) {}

BaseApp::~BaseApp() {
  if (_current == this) _current = nullptr;
}

void BaseApp::Awake() {
  _current = this;
  _applicationIsQuitting = false;
  Engine::FrameRate::SetTarget(frameRate);
  // Input mode (SimulateMouseWithTouches, UseMultiTouch): the engine's backends always let the
  // first touch drive the primary pointer, which is the mode this application asks for; the
  // engine has no switch for it.
  MainThreadDispatcher::InstantiateIfNotExists(scene());

  const bool usage = services.usage.available();
  if (usage) {
    services.usage.addComponent(gameObject());
  } else {
    Logger().LogWarning(
        "[NonFatal] Usage data is not available in this build: the launch count, the version check "
        "and the "
        "first-launch date are not kept");
  }

  scene().CreateGameObject("TSLNativeCallbacks").AddComponent<NativeCallbacks>();

  if (localizationSource != Tamsel::LocalizationSource::None)
    throw std::runtime_error("Localization source " + std::string(ToString(localizationSource)) +
                             " was requested but its build switch is not set");

  CreateRemoteConfig();
  CreateConsentBinder();

  if (usage) {
    services.usage.setAdNetworkBinderFactory(std::make_shared<AdNetworkBinderFactory>(
        services.ads.createAdmobBinder, services.ads.createIronSourceBinder));
    if (services.usage.checkAndUpdateVersionName()) OnAppVersionChanged();
    if (services.usage.getFirstLaunchDate() <= 0)
      services.usage.setFirstLaunchDate(UnixSecondsNow());
  }

  if (services.ads.raiseEventsOnMainThread) services.ads.raiseEventsOnMainThread();
}

void BaseApp::CreateRemoteConfig() {
  if (remoteConfigNetwork == RemoteConfigNetwork::None) return;
  if (!services.remoteConfig.create)
    throw std::runtime_error(NotAvailable("Remote configuration", ToString(remoteConfigNetwork)));
  services.remoteConfig.create(remoteConfigNetwork, QXRemoteSettingsAppId.Value());
}

void BaseApp::CreateConsentBinder() {
  if (CMPProvider == Tamsel::CMPProvider::None) return;
  if (!services.consent.create)
    throw std::runtime_error(NotAvailable("Consent provider", ToString(CMPProvider)));
  services.consent.create(CMPProvider);
}

void BaseApp::Start() {
  if (analyticsNetwork != AnalyticsNetwork::None && services.analytics.managerExists &&
      services.analytics.managerExists()) {
    if (analyticsNetwork == AnalyticsNetwork::Firebase) {
      if (!services.analytics.installFirebase)
        throw std::runtime_error(NotAvailable("Analytics network", ToString(analyticsNetwork)));
      services.analytics.installFirebase();
    } else {
      throw std::runtime_error("Analytics service " + std::string(ToString(analyticsNetwork)) +
                               " is not enabled");
    }
  }
  if (!_onApplicationPauseCalled) OnApplicationPause(false);
}

void BaseApp::OnApplicationPause(bool isPaused) {
  _onApplicationPauseCalled = true;
  if (services.ads.setPaused) services.ads.setPaused(isPaused);
  if (!isPaused && services.remoteConfig.isRegistered && services.remoteConfig.isRegistered() &&
      services.remoteConfig.fetchAndUpdate) {
    CrashReporter::TryOrReport([this] { services.remoteConfig.fetchAndUpdate(); });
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
  if (services.analytics.logEvent) services.analytics.logEvent(OpenPrivacyPolicyEvent);
}

void BaseApp::SendEmail() {
  Engine::Application::OpenURL(SupportMailUrl());
}

void BaseApp::GotoAppStoreRatingPage() {
  Engine::Application::OpenURL(StorePageUrl());
  if (services.rating.countOkClicked) services.rating.countOkClicked();
}

}  // namespace Tamsel
