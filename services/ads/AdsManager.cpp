// The ads manager: initialization, remote keys, placements, interstitial policy, banner room.
#include "services/ads/AdsManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "app/layout/ScreenSizeObserver.h"
#include "app/layout/ScreenUtils.h"
#include "app/startup/MainThreadDispatcher.h"
#include "platform/diagnostics/CrashReporter.h"
#include "platform/diagnostics/EscapeBytes.h"
#include "platform/diagnostics/TSLogger.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/system/MainQueue.h"
#include "services/ads/AdPlacementsJson.h"
#include "services/ads/PrivacyStatus.h"
#include "services/consent/CMPBinder.h"
#include "services/consent/QXPrivacyManager.h"
#include "services/dialogs/NativePopup.h"
#include "services/remote_config/IRemoteConfig.h"
#include "services/remote_config/IRemoteConfigExtensions.h"
#include "services/usage/TSLData.h"

namespace Tamsel::Ads {

namespace {

// The engine's approximate float comparison.
bool Approximately(float a, float b) {
  // The tolerance is one millionth of the larger magnitude, so 1000 and 1000.0005 count as equal
  // (0.0005 is below 0.001). The floor of eight smallest floats keeps it above zero, since the
  // strict comparison below would otherwise call two zeros different.
  const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                   std::numeric_limits<float>::denorm_min() * 8);
  return std::fabs(b - a) < tolerance;
}

bool SameRect(const Engine::Rect& a, const Engine::Rect& b) {
  return Approximately(a.x, b.x) && Approximately(a.y, b.y) && Approximately(a.width, b.width) &&
         Approximately(a.height, b.height);
}

void ReportProblem(const std::string& message) {
  CrashReporter::ReportFakeException(message);
}

const TSLogger& AdsLog() {
  // Created on first use and then kept for the life of the process, so every log call shares one
  // logger.
  static const std::shared_ptr<TSLogger> logger = TSLogger::Create<AdsManager>();
  return *logger;
}

// The only way to read the text behind an exception_ptr is to throw it again. Anything not derived
// from std::exception gets a fixed text, so GetOrCreateAdNetworkBinder has a string to compare in
// every case.
std::string ErrorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

// The cell holds a pointer to this manager and is shared with the callbacks handed out. They copy
// the shared_ptr, so the cell outlives the manager and can still be read after it is gone.
AdsManager::AdsManager() : _alive(std::make_shared<AdsManager*>(this)) {}

AdsManager::~AdsManager() {
  *_alive = nullptr;
}

ServiceEvent<>& AdsManager::PlaceholderHeightChanged() {
  static ServiceEvent<> event;
  return event;
}

void AdsManager::OnSingletonAwake() {
  *_alive = this;
  _sessionData = AdSessionData::StartingAt(Engine::Time::time());
}

// Clearing the cell turns work that is already queued into a no-op. Resetting the subscriptions
// ends the handlers that capture this directly and do not look at the cell.
void AdsManager::OnSingletonDestroy() {
  *_alive = nullptr;
  _remoteConfigSubscription.Reset();
  _newSessionSubscription.Reset();
  _sizeSubscription.Reset();
  _consentSubscription.Reset();
  _privacySubscription.Reset();
}

void AdsManager::Start() {
  EnsureInitialized();
}

void AdsManager::PostToMainThread(std::function<void()> action) {
  // The check is made when the action runs, not when it is posted, because the manager may go away
  // while the action waits in the queue.
  std::function<void()> guarded = [alive = _alive, action = std::move(action)] {
    if (*alive) action();
  };
  if (MainThreadDispatcher::InstanceExists())
    MainThreadDispatcher::current().Enqueue(std::move(guarded));
  else
    Engine::MainQueue::Post(std::move(guarded));
}

// ---- initialization and remote configuration ----------------------------------------------

void AdsManager::EnsureInitialized() {
  // Start and every GetPlacementById come through here, so whichever runs first does the work and
  // the later calls return at once.
  if (_isInitialized) return;
  _isInitialized = true;  // set first: the steps below call public operations
  if (slots->RemoteConfig)
    _remoteConfigSubscription = slots->RemoteConfig->ConfigUpdated().Subscribe(
        [this] { UpdateSettingsFromRemoteConfig(); });
  // Runs once now besides the subscription, so placements have their ad units before the banner
  // handlers subscribed below can fire.
  UpdateSettingsFromRemoteConfig();
  _newSessionSubscription = TSLData::NewSessionStarted().Subscribe(
      [this] { _sessionData = AdSessionData::StartingAt(Engine::Time::time()); });
  if (auto* observer = Utils::ScreenSizeObserver::Instance())
    _sizeSubscription = observer->SizeChanged.Subscribe([this] { UpdateBannerAd(); });
  if (auto* privacy = QXPrivacyManager::Instance())
    _privacySubscription =
        privacy->PrivacyStatusChanged().Subscribe([this] { OnPrivacyStatusChanged(); });
  if (slots->CMPBinder) {
    // A consent binder that throws here is reported and start-up goes on; the consent subscription
    // and the preload are still set up.
    CrashReporter::TryOrReport([this] { slots->CMPBinder->Initialize(); });
    _consentSubscription =
        slots->CMPBinder->AskedConsentStateChanged().Subscribe([this] { UpdateBannerAd(); });
  }
  if (admob.UseAdmobBuiltinTestUnitIds)
    NativePopup::ShowAlert("Warning: using Admob test unit IDs", "OK");
  StartRoutine(DelayedPreload());
}

Engine::Routine AdsManager::DelayedPreload() {
  co_await Engine::WaitFrame{};
  for (std::size_t i = 0; i < AdPlacements.size(); ++i) {
    const AdPlacement& placement = AdPlacements[i];
    if (!placement.Enabled || !placement.PreloadOnStart) continue;
    const std::string id = placement.Id;
    // Each placement has its own guard, so one that throws, for example because its type does not
    // match, does not stop the preload of those after it.
    CrashReporter::TryOrReport([&] {
      switch (placement.Type) {
        case AdType::Banner:
          SetDisplayedBannerAd(id);
          break;
        case AdType::Interstitial:
          PreloadInterstitialAd(id);
          break;
        case AdType::Rewarded:
          PreloadRewardedVideoAd(id);
          break;
      }
    });
  }
}

void AdsManager::UpdateSettingsFromRemoteConfig() {
  if (!slots->RemoteConfig) return;
  // The local copy keeps the configuration object alive for the whole update, even if the slot is
  // given another one meanwhile.
  std::shared_ptr<IRemoteConfig> config = slots->RemoteConfig;
  CrashReporter::TryOrReport([&] { DoUpdateSettingsFromRemoteConfig(*config); });
  // Runs even when reading the values failed, because the guard above reports the exception
  // instead of passing it on. A changed placement list needs its units chosen again before use.
  UpdateAdUnitsOfAllPlacements();
}

void AdsManager::DoUpdateSettingsFromRemoteConfig(const IRemoteConfig& rc) {
  using X = IRemoteConfigExtensions;
  // The current value is passed as the fallback here and for the settings below. It is the last
  // value applied, which need not be the authored one.
  settings.maxInterstitialsPerSession =
      X::GetInt(rc, "ads_interstitial_max_per_session", settings.maxInterstitialsPerSession);
  settings.firstLaunchExtraInterstitialDelay = X::GetInt(
      rc, "ads_interstitial_extra_delay_first_launch", settings.firstLaunchExtraInterstitialDelay);
  settings.allowBannersAboveScreenSizeRatio = static_cast<float>(rc.GetDouble(
      "ads_allow_banners_above_screen_ratio", settings.allowBannersAboveScreenSizeRatio));
  settings.allowBannersAboveScreenWidthDIP = X::GetInt(
      rc, "ads_allow_banners_above_screen_width_dip", settings.allowBannersAboveScreenWidthDIP);
  settings.interstitialDisplayTimes =
      X::GetStringAsIntArray(rc, "ads_interstitial_timings", settings.interstitialDisplayTimes);
  const std::string placements = rc.GetString("ad_placements", "");
  if (placements.empty()) return;
  AdPlacementsJson::Apply(AdPlacements, placements, ReportProblem);
}

// ---- placements and binders ---------------------------------------------------------------

AdPlacement& AdsManager::GetPlacementById(const std::string& placementId, AdType adType,
                                          bool updateAdUnit) {
  EnsureInitialized();
  // The returned reference points into AdPlacements, so it must not be kept across anything that
  // may change the list, such as a remote configuration update.
  auto it = std::find_if(AdPlacements.begin(), AdPlacements.end(),
                         [&](const AdPlacement& p) { return p.Id == placementId; });
  if (it == AdPlacements.end())
    throw std::runtime_error("Ad placement " + placementId + " not found");
  AdPlacement& placement = *it;
  // The unit has to be refreshed before the binder is picked, because the unit decides the
  // network. With updateAdUnit false the unit chosen last is used as it stands.
  if (updateAdUnit) UpdateAdUnitUsedForPlacement(placement);
  // The binder is looked up again only if there is none or the unit has moved to another network.
  // It can still be null afterwards when creation failed, which is why callers test NetworkBinder
  // before using it.
  if (placement.CurrentAdUnit && (!placement.NetworkBinder || placement.NetworkBinder->Network() !=
                                                                  placement.CurrentAdUnit->Network))
    placement.NetworkBinder = GetOrCreateAdNetworkBinder(placement.CurrentAdUnit->Network);
  if (placement.Type != adType)
    throw std::runtime_error("Ad placement " + placementId + " not of type " +
                             std::string(ToString(adType)));
  return placement;
}

std::shared_ptr<IAdNetworkBinder> AdsManager::GetOrCreateAdNetworkBinder(AdNetwork network) {
  if (auto it = _activeNetworkBinders.find(network); it != _activeNetworkBinders.end())
    return it->second;
  std::shared_ptr<IAdNetworkBinder> binder;
  try {
    if (!slots->AdNetworkBinderFactory)
      throw std::runtime_error("No ad network binder factory registered");
    binder = slots->AdNetworkBinderFactory->CreateBinder(network, this);
    if (!binder)
      throw std::runtime_error("No binder for ad network " + std::string(ToString(network)));
    // Initialization comes before the binder is stored in the map, so one that throws here is
    // dropped and the next lookup builds a new one.
    binder->Initialize();
  } catch (...) {
    // Each lookup tries again, but a failure that only repeats the last one is not reported
    // again: a missing key would otherwise fill the log with one report per lookup.
    const std::exception_ptr error = std::current_exception();
    // The index operator makes an empty entry on the first failure, so the first error text
    // differs from it and is reported. If a missing factory fails five lookups in a row, one
    // report is written; a different error text is reported again.
    std::string& last = _binderFailures[network];
    if (const std::string text = ErrorText(error); text != last) {
      last = text;
      CrashReporter::ReportAsNonFatal(error);
    }
    return nullptr;
  }
  _binderFailures.erase(network);
  _activeNetworkBinders[network] = binder;
  return binder;
}

AdPlacement* AdsManager::DisplayedBanner() {
  // Only the id is stored and the placement is searched for each time, since a pointer into
  // AdPlacements could dangle once the list changes. An id that no longer names a banner gives
  // null, the same as no banner chosen.
  if (!_bannerPlacementId) return nullptr;
  for (AdPlacement& p : AdPlacements)
    if (p.Id == *_bannerPlacementId && p.Type == AdType::Banner) return &p;
  return nullptr;
}

const AdPlacement* AdsManager::DisplayedBanner() const {
  // The cast only reuses the search above, which changes nothing in the manager.
  return const_cast<AdsManager*>(this)->DisplayedBanner();
}

void AdsManager::UpdateAdUnitsOfAllPlacements() {
  for (AdPlacement& placement : AdPlacements)
    CrashReporter::TryOrReport([&] { UpdateAdUnitUsedForPlacement(placement); });
}

void AdsManager::OnPrivacyStatusChanged() {
  std::vector<std::optional<AdUnit>> before;
  // Units are compared by list position, so this copy must be taken before the update below.
  // Banners need no step here: UpdateAdUnitUsedForPlacement shows the displayed one again itself.
  for (const AdPlacement& placement : AdPlacements) before.push_back(placement.CurrentAdUnit);
  UpdateAdUnitsOfAllPlacements();
  for (std::size_t i = 0; i < AdPlacements.size() && i < before.size(); ++i) {
    const AdPlacement& placement = AdPlacements[i];
    if (placement.Type != AdType::Interstitial || !placement.Enabled || !placement.PreloadOnStart ||
        placement.CurrentAdUnit == before[i])
      continue;
    const std::string id = placement.Id;
    CrashReporter::TryOrReport([&] { PreloadInterstitialAd(id); });
  }
}

void AdsManager::UpdateAdUnitUsedForPlacement(AdPlacement& placement) {
  const AdPlacement::PlatformData* data = placement.FindPlatform(PlatformUtils::CurrentPlatform);
  const bool isDisplayedBanner =
      placement.Type == AdType::Banner && _bannerPlacementId && placement.Id == *_bannerPlacementId;
  // Without data for this platform the placement cannot serve ads. A displayed banner must be
  // hidden first, because hiding needs the old unit id and binder that the next lines clear.
  if (!data) {
    if (isDisplayedBanner && placement.CurrentAdUnit && placement.NetworkBinder)
      placement.NetworkBinder->ShowBanner(placement.CurrentAdUnit->Id, placement.Location, false);
    placement.CurrentAdUnit.reset();
    placement.NetworkBinder.reset();
    return;
  }
  AdUnit chosen = data->DefaultAdUnit;
  const bool certified = slots->CMPBinder && slots->CMPBinder->IsCertified();
  // The alternative unit is taken only if the placement has one, the consent binder is absent or
  // not certified, and GDPR is known to apply. An unknown GDPR status counts as not applying and
  // keeps the default unit.
  if (data->AdUnitNoCCMP && !certified && CurrentPrivacyGdpr().value_or(false))
    chosen = *data->AdUnitNoCCMP;
  // The old banner is hidden while its own unit and binder are still attached. After the
  // assignment below, the old id is lost and the binder may be replaced by that of another
  // network.
  if (isDisplayedBanner && placement.CurrentAdUnit && placement.NetworkBinder &&
      !(*placement.CurrentAdUnit == chosen))
    placement.NetworkBinder->ShowBanner(placement.CurrentAdUnit->Id, placement.Location, false);
  placement.CurrentAdUnit = chosen;
  if (isDisplayedBanner) {
    // Called for its side effect of attaching the binder that fits the new unit. It must pass
    // false: true would call this method again and recurse without end.
    GetPlacementById(placement.Id, AdType::Banner, false);
    UpdateBannerAd();
  }
}

// ---- interstitials ------------------------------------------------------------------------

bool AdsManager::CanShowInterstitialAd(const std::string& placementId) {
  AdPlacement& placement = GetPlacementById(placementId, AdType::Interstitial, false);
  if (!placement.Enabled) return false;
  const std::int32_t n = _sessionData.InterstitialsDisplayed;
  const auto& times = settings.interstitialDisplayTimes;
  if (times.empty()) throw std::runtime_error("Ads interstitialDisplayTimes is empty");
  // The entry is picked by the number already shown, and the last entry serves all later ones.
  // With timings 60, 120, 180 the first interstitial waits 60 seconds, the third and the sixth
  // both 180.
  float wait = static_cast<float>(
      times[std::min<std::size_t>(static_cast<std::size_t>(std::max(n, 0)), times.size() - 1)]);
  // Only the first interstitial of a session can get the extra delay, and only on a first launch.
  // A missing TSLData leaves launches at 0 and so counts as a first launch. With a timing of 60
  // and an extra of 30 the wait is 90 seconds.
  if (n == 0) {
    std::int32_t launches = 0;
    if (TSLData* data = TSLData::Instance()) launches = data->ReadOrReset(data->LaunchCount(), 0);
    if (launches <= 1) wait += static_cast<float>(settings.firstLaunchExtraInterstitialDelay);
  }
  if (!placement.CurrentAdUnit || !placement.NetworkBinder ||
      !placement.NetworkBinder->SupportsInterstitials() ||
      !placement.NetworkBinder->CanShowInterstitial(placement.CurrentAdUnit->Id))
    return false;
  // The count is of those already shown, so a limit of 3 allows the third (n is 2) and refuses the
  // fourth; a limit of 0 allows none.
  if (n >= settings.maxInterstitialsPerSession) return false;
  if (Engine::Time::time() - _sessionData.LastInterstitialTime < wait) return false;
  return RunShowInterstitialCustomConditions(placement);
}

bool AdsManager::ShowInterstitialAdIfReady(const std::string& placementId,
                                           std::function<void()> willDisplayInterstitial,
                                           std::function<void(bool)> onDismiss) {
  // A request while an interstitial is still pending ends that one first, so each caller hears
  // once.
  if (_interstitialDismissCallback) DeliverInterstitialDismissal();
  // The caller's handler is wrapped so that the next interstitial is preloaded after it, whether
  // this one was dismissed or could not be shown.
  _interstitialDismissCallback = [this, placementId,
                                  onDismiss = std::move(onDismiss)](bool result) {
    if (result) AdsLog().Log("Interstitial dismissed: " + placementId);
    if (onDismiss) onDismiss(result);
    // An unknown id was reported already by the show request.
    const bool known = std::any_of(AdPlacements.begin(), AdPlacements.end(),
                                   [&](const AdPlacement& p) { return p.Id == placementId; });
    if (known) CrashReporter::TryOrReport([&] { PreloadInterstitialAd(placementId); });
  };
  try {
    if (CanShowInterstitialAd(placementId)) {
      AdPlacement& placement = GetPlacementById(placementId, AdType::Interstitial, false);
      // Runs before the network is asked to show, so it may be followed by a refusal. The caller
      // then gets onDismiss(false) and can undo what it prepared.
      if (willDisplayInterstitial) willDisplayInterstitial();
      if (_safetyDelivery) scene().delayedCalls().Cancel(_safetyDelivery);
      // If the network never reports the dismissal, this timer delivers it, so the caller is not
      // left waiting. A dismissal delivered earlier cancels it in DeliverInterstitialDismissal.
      _safetyDelivery = Invoke(EnsureInterstitialDismissedDelay, [this] {
        // The handle is cleared first because this call is already running;
        // DeliverInterstitialDismissal would otherwise try to cancel it.
        _safetyDelivery = {};
        if (_interstitialDismissCallback)
          AdsLog().LogWarning("The network reported no dismissal within 3 s: taken as dismissed");
        DeliverInterstitialDismissal();
      });
      // The callback holds the shared cell and not this, since the network may keep it longer than
      // the manager lives.
      const bool shown =
          placement.NetworkBinder->ShowInterstitial(placement.CurrentAdUnit->Id, [alive = _alive] {
            if (*alive) (*alive)->OnBinderDismissedInterstitial();
          });
      if (shown) {
        // Session time and count move only for an interstitial that was really shown, so a refused
        // attempt uses up neither the wait nor the session limit.
        _sessionData.LastInterstitialTime = Engine::Time::time();
        _sessionData.InterstitialsDisplayed += 1;
        AdsLog().Log("Interstitial shown: " + placementId + " (" +
                     std::string(ToString(placement.CurrentAdUnit->Network)) + " unit \"" +
                     EscapeBytes(placement.CurrentAdUnit->Id, 80) + "\", " +
                     std::to_string(_sessionData.InterstitialsDisplayed) + " of " +
                     std::to_string(settings.maxInterstitialsPerSession) + " this session)");
        return true;
      }
      if (_safetyDelivery) scene().delayedCalls().Cancel(_safetyDelivery);
      _safetyDelivery = {};
    }
  } catch (...) {
    CrashReporter::ReportAsNonFatal(std::current_exception());
  }
  // A refusal, a failed check and an exception all end here. The member is emptied before the call
  // because the handler may itself request another interstitial, which must find no pending one.
  std::function<void(bool)> pending = std::move(_interstitialDismissCallback);
  _interstitialDismissCallback = nullptr;
  if (pending) pending(false);
  return false;
}

// Called by the binder, possibly on an SDK thread.
void AdsManager::OnBinderDismissedInterstitial() {
  std::shared_ptr<AdsManager*> alive = _alive;
  std::function<void()> deliver = [alive] {
    if (!*alive) return;
    AdsManager& manager = **alive;
    // The lasting total grows only on a dismissal reported by the network, not on one assumed by
    // the timer. The guard keeps a failed counter update from holding back the delivery below.
    if (TSLData* data = TSLData::Instance())
      CrashReporter::TryOrReport([data] {
        auto& total = data->TotalInterstitialsDisplayed();
        total.SetValue(data->ReadOrReset(total, 0) + 1);
      });
    manager.DeliverInterstitialDismissal();
  };
  if (MainThreadDispatcher::InstanceExists())
    MainThreadDispatcher::current().Enqueue(std::move(deliver));
  else
    Engine::MainQueue::Post(std::move(deliver));
}

void AdsManager::DeliverInterstitialDismissal() {
  std::function<void(bool)> pending = std::move(_interstitialDismissCallback);
  _interstitialDismissCallback = nullptr;
  // The timer is cancelled before the handler runs, because the handler may show another
  // interstitial and arm a new timer that must survive.
  if (_safetyDelivery) {
    scene().delayedCalls().Cancel(_safetyDelivery);
    _safetyDelivery = {};
  }
  if (pending) pending(true);
}

void AdsManager::PreloadInterstitialAd(const std::string& placementId) {
  // Passing true refreshes the unit first, so what is preloaded follows the present privacy
  // status.
  AdPlacement& placement = GetPlacementById(placementId, AdType::Interstitial, true);
  if (placement.Enabled && placement.CurrentAdUnit && placement.NetworkBinder &&
      placement.NetworkBinder->SupportsInterstitials() &&
      RunPreloadInterstitialCustomConditions(placement))
    placement.NetworkBinder->PreloadInterstitial(placement.CurrentAdUnit->Id);
}

// Both hooks are for subclasses to add conditions of their own. They are asked last, after the
// built-in checks have passed.
bool AdsManager::RunPreloadInterstitialCustomConditions(AdPlacement&) {
  return true;
}
bool AdsManager::RunShowInterstitialCustomConditions(AdPlacement&) {
  return true;
}

// ---- rewarded videos ----------------------------------------------------------------------

bool AdsManager::CanShowRewardedVideoAd(const std::string& placementId, bool forDisplayNow) {
  AdPlacement& placement = GetPlacementById(placementId, AdType::Rewarded, false);
  if (!placement.Enabled || !placement.CurrentAdUnit || !placement.NetworkBinder ||
      !placement.NetworkBinder->SupportsRewardedVideos())
    return false;
  // Without forDisplayNow the answer only says that the placement could serve rewarded videos,
  // which is what a preload needs to know. With it, the network must also be able to show this
  // unit right now.
  return !forDisplayNow ||
         placement.NetworkBinder->CanShowRewardedVideo(placement.CurrentAdUnit->Id);
}

bool AdsManager::PreloadRewardedVideoAd(const std::string& placementId) {
  const bool can = CanShowRewardedVideoAd(placementId, false);
  if (can) {
    // This lookup refreshes the unit and may move it to another network, so unit and binder are
    // tested again although the check above had passed.
    AdPlacement& placement = GetPlacementById(placementId, AdType::Rewarded, true);
    if (placement.CurrentAdUnit && placement.NetworkBinder)
      placement.NetworkBinder->PreloadRewardedVideo(placement.CurrentAdUnit->Id);
  }
  return can;
}

bool AdsManager::ShowRewardedVideoAd(const std::string& placementId,
                                     std::function<void(bool)> callback) {
  bool shown = false;
  if (CanShowRewardedVideoAd(placementId, true)) {
    AdPlacement& placement = GetPlacementById(placementId, AdType::Rewarded, false);
    // The binder's callback and the posted action share one function object, so the caller's
    // callback is not copied on its way between threads.
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(callback));
    shown = placement.NetworkBinder->ShowRewardedVideo(placement.CurrentAdUnit->Id,
                                                       [this, shared](bool hasReward) {
                                                         PostToMainThread([shared, hasReward] {
                                                           if (*shared) (*shared)(hasReward);
                                                         });
                                                       });
  }
  // The next video is requested whether or not this one was shown. The guard keeps a preload
  // failure from hiding the result of the show.
  CrashReporter::TryOrReport([&] { PreloadRewardedVideoAd(placementId); });
  return shown;
}

// ---- banners and the reserved room --------------------------------------------------------

void AdsManager::SetDisplayedBannerAd(const std::string& placementId) {
  if (AdPlacement* previous = DisplayedBanner();
      previous && previous->NetworkBinder && previous->CurrentAdUnit)
    previous->NetworkBinder->ShowBanner(previous->CurrentAdUnit->Id, previous->Location, false);
  AdPlacement& placement = GetPlacementById(placementId, AdType::Banner, true);
  // Stored only after the lookup has accepted the id and type, so an unknown id never becomes the
  // displayed banner.
  _bannerPlacementId = placement.Id;
  UpdateBannerAd();
}

void AdsManager::UpdateBannerAd() {
  AdPlacement* placement = DisplayedBanner();
  if (!placement || !placement->CurrentAdUnit) return;
  if (placement->NetworkBinder)
    placement->NetworkBinder->ShowBanner(placement->CurrentAdUnit->Id, placement->Location,
                                         placement->Enabled && CanShowBanners());
  UpdateBannerAdPlaceholderHeight();
}

bool AdsManager::CanShowBanners() const {
  const float dpi = Utils::ScreenUtils::ScreenDpi();
  // Such a low density is taken as unusable. Returning here also keeps the division by dpi below
  // away from zero.
  if (dpi < 5) return false;
  if (slots->CMPBinder && slots->CMPBinder->GetAskedConsentState() == AskedConsentState::NotAsked)
    return false;
  const float w = static_cast<float>(Engine::Screen::width());
  const float h = static_cast<float>(Engine::Screen::height());
  // Either test is enough, and a negative setting turns its test off. A 1080 by 2400 screen has a
  // ratio of 2.22 and passes a limit of 1.7. A 1600 pixel wide screen at 320 dpi is 800 DIP wide
  // and passes a width limit of 720.
  if (settings.allowBannersAboveScreenSizeRatio >= 0 && std::min(w, h) > 0 &&
      std::max(w, h) / std::min(w, h) >= settings.allowBannersAboveScreenSizeRatio)
    return true;
  return settings.allowBannersAboveScreenWidthDIP >= 0 &&
         w / (dpi / 160.0f) >= static_cast<float>(settings.allowBannersAboveScreenWidthDIP);
}

bool AdsManager::IsBannerRoomPending() const {
  if (!CanShowBanners()) return false;
  // Once a banner is chosen it alone decides; the other placements are not looked at.
  if (const AdPlacement* shown = DisplayedBanner())
    return shown->Enabled && shown->NetworkBinder && shown->NetworkBinder->SupportsBanners() &&
           _currentPlaceholderHeight <= 0;
  // None chosen yet: the start's preload shows an enabled banner placement marked for it.
  for (const AdPlacement& placement : AdPlacements)
    if (placement.Type == AdType::Banner && placement.Enabled && placement.PreloadOnStart)
      return true;
  return false;
}

std::optional<BannerLocation> AdsManager::CurrentBannerLocation() const {
  if (const AdPlacement* placement = DisplayedBanner()) return placement->Location;
  return std::nullopt;
}

void AdsManager::UpdateBannerAdPlaceholderHeight() {
  if (_noPlaceholderHeightUpdate) return;
  if (!useSafeAreaFitterAsPlaceholder && gameCameras.empty()) return;
  const AdPlacement* placement = DisplayedBanner();
  float bannerHeight = 0;
  bool show = false;
  if (placement && placement->NetworkBinder && placement->NetworkBinder->SupportsBanners()) {
    // Rounded to whole pixels: 50 DIP at a factor of 2.625 is 131.25 and becomes 131.
    bannerHeight = std::nearbyint(static_cast<float>(placement->NetworkBinder->BannerHeightDip()) *
                                  Utils::ScreenUtils::ScreenDpiFactor());
    show = placement->Enabled && CanShowBanners();
  }
  const Engine::Rect safe = Engine::Screen::safeArea();
  // Screen coordinates start at the bottom, so safe.y is the bottom inset. With a height of 2400
  // and a safe area from 60 with height 2240, the bottom inset is 60 and the top one 100.
  float inset = safe.y;
  if (placement && placement->Location == BannerLocation::Top)
    inset = static_cast<float>(Engine::Screen::height()) - (safe.y + safe.height);
  const float margin =
      static_cast<float>(extraBannerMargin) * Utils::ScreenUtils::ScreenDpiFactor();
  if (show) {
    // The fitter's height leaves out the inset, while the camera room includes it. With inset 60,
    // banner 131 and margin 10 the fitter gets 141 and the cameras 201.
    _safeAreaFitterPlaceholderHeight = useSafeAreaFitterAsPlaceholder ? bannerHeight + margin : 0;
    _currentPlaceholderHeight = inset + bannerHeight > 0 ? inset + bannerHeight + margin : inset;
  } else {
    _safeAreaFitterPlaceholderHeight = 0;
    _currentPlaceholderHeight = inset;
  }
  // Computed whether or not the banner shows now, so layouts can plan for the room it would take.
  _maxPlaceholderHeight = inset + bannerHeight + margin;
  if (ResizeBannerAdPlaceholder()) {
    // FireSizeChanged leads back here through the size subscription and UpdateBannerAd; the flag
    // stops that loop. It is reset after the guard, so a listener that throws does not leave it
    // set.
    _noPlaceholderHeightUpdate = true;
    CrashReporter::TryOrReport([] {
      if (auto* observer = Utils::ScreenSizeObserver::Instance()) observer->FireSizeChanged();
      PlaceholderHeightChanged().Raise();
    });
    _noPlaceholderHeightUpdate = false;
  }
}

bool AdsManager::ResizeBannerAdPlaceholder() {
  // No camera moves in this mode, and true is returned each time, so listeners are told on every
  // refresh even if the height is the same.
  if (useSafeAreaFitterAsPlaceholder) return true;
  const float W = static_cast<float>(Engine::Screen::width());
  const float H = static_cast<float>(Engine::Screen::height());
  const float p = _currentPlaceholderHeight;
  const bool top = CurrentBannerLocation() == BannerLocation::Top;
  // Game and banner room split the screen without overlap. On 1080 by 2400 with a room of 201 at
  // the bottom, the game starts at 201 with height 2199; at the top it starts at 0 and the room at
  // 2199. No displayed banner counts as bottom.
  const Engine::Rect game = top ? Engine::Rect{0, 0, W, H - p} : Engine::Rect{0, p, W, H - p};
  const Engine::Rect room = top ? Engine::Rect{0, H - p, W, p} : Engine::Rect{0, 0, W, p};
  bool changed = false;
  // The comparison is with the rectangle set last, not read back from the cameras, so a camera
  // moved by other code is not noticed here.
  if (!_mainCameraRect || !SameRect(*_mainCameraRect, game)) {
    for (Engine::Camera* camera : gameCameras)
      if (camera) camera->SetPixelRect(game);
    _mainCameraRect = game;
    changed = true;
  }
  if (placeholderCamera && (!_placeholderRect || !SameRect(*_placeholderRect, room))) {
    placeholderCamera->SetPixelRect(room);
    _placeholderRect = room;
    changed = true;
  }
  return changed;
}

// ---- the safe-area fitter's view ----------------------------------------------------------

std::optional<Utils::IBannerPlaceholderSource::BannerEdge> AdsManager::BannerPlaceholderEdge()
    const {
  const auto location = CurrentBannerLocation();
  if (!location) return std::nullopt;
  return *location == BannerLocation::Top ? BannerEdge::Top : BannerEdge::Bottom;
}

Subscription AdsManager::SubscribePlaceholderHeightChanged(std::function<void()> handler) {
  return PlaceholderHeightChanged().Subscribe(std::move(handler));
}

}  // namespace Tamsel::Ads
