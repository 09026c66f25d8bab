// AppServices: what the application object's start-up asks of the services above this layer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/startup/IAdNetworkBinderFactory.h"
#include "app/startup/ServiceChoices.h"

namespace Engine {
class GameObject;
}

namespace Tamsel {

// The services (usage data, remote configuration, consent, ads, analytics, in-app messages,
// rating) live in a layer above the application frame, so BaseApp reaches them through these
// hooks, which the scene set-up fills with what the build has. An empty hook means that the
// service is not in this build: a setting that asks for it fails with a "not available in this
// build" error where the start-up would create it, and the calls that only use it are skipped.
struct AppServices {
  // The usage-data record (TSLData) and its shared service slots.
  struct UsageData {
    // Adds the record to the application's object; its creation step counts the launch.
    std::function<void(Engine::GameObject& appObject)> addComponent;
    // Stores the installed version name when it differs from the last one seen; true then.
    std::function<bool()> checkAndUpdateVersionName;
    std::function<std::int64_t()> getFirstLaunchDate;
    std::function<void(std::int64_t unixSeconds)> setFirstLaunchDate;
    // Fills the AdNetworkBinderFactory slot.
    std::function<void(std::shared_ptr<Ads::IAdNetworkBinderFactory>)> setAdNetworkBinderFactory;
    // The LocalizationSource slot's current language code, when the slot is filled and has one.
    std::function<std::optional<std::string>()> localizationLanguageCode;

    bool available() const {
      return addComponent && checkAndUpdateVersionName && getFirstLaunchDate &&
             setFirstLaunchDate && setAdNetworkBinderFactory;
    }
  } usage;

  struct RemoteConfig {
    // Fills the RemoteConfig slot with the source for `network` (never None), built with the
    // remote-settings application id.
    std::function<void(RemoteConfigNetwork network, const std::string& appId)> create;
    // Whether the RemoteConfig slot is filled.
    std::function<bool()> isRegistered;
    // FetchAndUpdate of the registered source, with no forced interval.
    std::function<void()> fetchAndUpdate;
    // Subscribes to the registered source's ConfigUpdated event.
    std::function<void(std::function<void()> handler)> subscribeConfigUpdated;
  } remoteConfig;

  struct Consent {
    // Fills the CMPBinder slot with the binder for `provider` (never None).
    std::function<void(CMPProvider provider)> create;
  } consent;

  struct AdSdks {
    // The binders the AdNetworkBinderFactory returns for Admob and IronSource.
    std::function<std::shared_ptr<Ads::IAdNetworkBinder>(Ads::AdsManager*)> createAdmobBinder;
    std::function<std::shared_ptr<Ads::IAdNetworkBinder>(Ads::AdsManager*)> createIronSourceBinder;
    // Tells the primary ad SDK to raise its ad events on the main thread.
    std::function<void()> raiseEventsOnMainThread;
    // The IronSource SDK's pause notification.
    std::function<void(bool paused)> setPaused;
  } ads;

  struct Analytics {
    // Whether an AnalyticsManager instance is present.
    std::function<bool()> managerExists;
    // Installs a new FirebaseAnalyticsNetwork through AnalyticsManager.SetActiveNetwork.
    std::function<void()> installFirebase;
    // Logs an event without parameters.
    std::function<void(std::string_view name)> logEvent;
  } analytics;

  struct InAppMessages {
    // Asks the in-app messaging manager for the active messages in `languageCode` and shows
    // the first, if any.
    std::function<void(const std::string& languageCode)> display;
  } inAppMessages;

  struct Rating {
    // Adds 1 to the rate helper's "ok_clicked_count" when a rate helper exists.
    std::function<void()> countOkClicked;
  } rating;
};

}  // namespace Tamsel
