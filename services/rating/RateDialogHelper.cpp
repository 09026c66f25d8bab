// The rate helper's policy, counters, custom prompt and in-app review flow.
#include "services/rating/RateDialogHelper.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/diagnostics/CrashReporter.h"
#include "platform/engine/Time.h"
#include "platform/system/Application.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/remote_config/IRemoteConfig.h"
#include "services/usage/TSLData.h"

namespace Tamsel::Utils {

// Decides when a store rating may be asked for, asks through a custom prompt or the in-app review
// flow, and records the result. Initialize must run before CanShowNow, so the methods here that
// check the conditions call it first. The review path has two steps, a preload that checks the
// conditions and fetches a review info, and a launch that uses it up. Both paths meet in
// RecordDisplay, whose counters feed the next decision; the stored ones outlive the session, while
// the session count starts again with each new session.
RateDialogHelper::RateDialogHelper() {
  unixNow = Engine::Application::UnixSecondsNow;
  openUrl = [](const std::string& url) { Engine::Application::OpenURL(url); };
}

// Members not listed take their initializers, so the copy gets its own `_self` cell. With a shared
// cell, destroying one helper would silence the prompt answers of the other.
RateDialogHelper::RateDialogHelper(const RateDialogHelper& other)
    : AwakeSingleton(other), RateDialogHelperSettings(other) {}

// Clearing the shared cell makes a late prompt answer find null and do nothing. OnSingletonDestroy
// does the same earlier, and doing it twice has no further effect.
RateDialogHelper::~RateDialogHelper() {
  *_self = nullptr;
  Unsubscribe();
}

void RateDialogHelper::OnSingletonAwake() {
  _gpReviewManager = std::make_unique<ReviewManager>();
}

void RateDialogHelper::OnSingletonDestroy() {
  *_self = nullptr;
  Unsubscribe();
}

void RateDialogHelper::Start() {
  _timeAtSessionStart = Engine::Time::timeAsDouble();
  _newSessionSubscription = TSLData::NewSessionStarted().Subscribe([this] {
    _timeAtSessionStart = Engine::Time::timeAsDouble();
    _sessionDisplays = 0;
    // Lets go of a prompt that was never answered, which would otherwise block later ones.
    _promptShowing = false;
  });
  Initialize();
}

void RateDialogHelper::Unsubscribe() {
  _newSessionSubscription.Reset();
  _configSubscription.Reset();
}

void RateDialogHelper::SetReviewManager(std::unique_ptr<ReviewManager> manager) {
  _gpReviewManager = std::move(manager);
  // The prepared info came from the replaced manager, so it goes with it.
  _gpReviewInfo.reset();
}

Stowen::STWPrefs& RateDialogHelper::Prefs() {
  if (!_prefs) {
    Stowen::STWPrefs::Settings storeSettings;
    storeSettings.Autosave = Stowen::STWPrefs::AutosaveMode::Async;
    storeSettings.IgnoreExceptions = true;
    storeSettings.DiscardFileOnInvalidData = true;
    _prefs = std::make_unique<Stowen::STWPrefs>(StoreIdentifier, storeSettings);
  }
  return *_prefs;
}

Stowen::DataEntry<std::int32_t>& RateDialogHelper::ButtonOKClickedCount() {
  return Prefs().Entry<std::int32_t>(OkClickedCountKey, 0);
}
Stowen::DataEntry<std::int32_t>& RateDialogHelper::LifetimeDisplaysCount() {
  // RecordDisplay raises this at each display, whatever the answer. Changing the key would start
  // the stored count again from 0.
  return Prefs().Entry<std::int32_t>(LaterClickedCountKey, 0);
}
Stowen::DataEntry<bool>& RateDialogHelper::NeverShowDialog() {
  return Prefs().Entry<bool>(NeverShowKey, false);
}
Stowen::DataEntry<std::int64_t>& RateDialogHelper::LastDisplayTime() {
  return Prefs().Entry<std::int64_t>(LastDisplayTimeKey, 0);
}

const Settings& RateDialogHelper::CurrentSettings() const {
  // The override replaces the whole set of settings, not single fields.
  return googlePlaySettings.overrideDefaultSettings ? googlePlaySettings.settings : settings;
}

float RateDialogHelper::BackoffMultiplier() {
  // With a session factor of 2 and a lifetime factor of 1.5, 1 session display and 2 lifetime
  // displays give 2 × 2.25 = 4.5, which stretches a 100-second interval to 450. Without displays
  // both powers are 1.
  return static_cast<float>(
      std::pow(settings.sessionBackoffMultiplier, _sessionDisplays) *
      std::pow(settings.lifetimeBackoffMultiplier, LifetimeDisplaysCount().Value()));
}

void RateDialogHelper::Initialize() {
  if (_initialized) return;
  // The source must be in its slot by the first call for its updates to be followed, as later
  // calls return early.
  if (auto source = slots->RemoteConfig)
    _configSubscription = source->ConfigUpdated().Subscribe([this] { ReadRemoteSettings(); });
  ReadRemoteSettings();
  _initialized = true;
}

void RateDialogHelper::ReadRemoteSettings() {
  CrashReporter::TryOrReport([this] {
    if (!slots->RemoteConfig) return;
    const auto text = slots->RemoteConfig->FindString(RemoteConfigKey());
    // A missing or empty value keeps the settings already in force.
    if (!text || text->empty()) return;
    if (const auto hookData = RateSettingsJson::Apply(*text, settings, googlePlaySettings))
      OnSettingsUpdateFromRemoteConfig(*hookData);
  });
}

void RateDialogHelper::OnSettingsUpdateFromRemoteConfig(const nlohmann::json&) {}

bool RateDialogHelper::RunCustomConditions(const CustomConditionData&) {
  return true;
}

bool RateDialogHelper::CanShowNow(bool isAppLaunch) {
  if (!_initialized) throw std::logic_error("Not initialized");
  if (NeverShowDialog().Value()) return false;
  const Settings& s = CurrentSettings();
  const std::int32_t lifetime = LifetimeDisplaysCount().Value();
  if (ButtonOKClickedCount().Value() >= s.stopShowingAtOKClicks) return false;
  if (lifetime >= s.stopShowingAtLaterClicks) return false;
  const float multiplier = BackoffMultiplier();
  // At a launch the launch number decides, and the time, interval and session limits below apply
  // to the other case alone. The stops above bind both.
  if (isAppLaunch) {
    const std::int32_t launches =
        TSLData::InstanceExists() ? TSLData::Instance()->LaunchCount().Value() : 0;
    bool listed = false;
    for (std::int32_t n : s.showAtLaunches) listed = listed || n == launches;
    if (!listed) return false;
  } else {
    // Unix time measures spans that reach across runs, the engine clock those within the current
    // one; the two must not be mixed.
    const std::int64_t now = unixNow();
    const double t = Engine::Time::timeAsDouble();
    if (t - _timeAtSessionStart < s.minSecondsSinceSessionStart) return false;
    // Before the first display the stored time is 0, so the difference is the whole Unix time and
    // an ordinary interval has long passed.
    if (static_cast<double>(now - LastDisplayTime().Value()) <
        static_cast<double>(multiplier) * s.minSecondsInterval)
      return false;
    const std::int64_t firstLaunch =
        TSLData::InstanceExists() ? TSLData::Instance()->FirstLaunchDate().Value() : 0;
    if (now - firstLaunch < s.minSecondsSinceFirstLaunch) return false;
    if (_sessionDisplays >= s.maxSessionDisplays) return false;
    if (lastInterstitialTime) {
      if (const auto shownAt = lastInterstitialTime();
          shownAt && t - *shownAt < s.delaySinceInterstitial)
        return false;
    }
  }
  // Asked last, so a derived helper can only narrow what the policy has already allowed.
  return RunCustomConditions({isAppLaunch, multiplier, _sessionDisplays, lifetime});
}

void RateDialogHelper::RecordDisplay() {
  ++_sessionDisplays;
  LifetimeDisplaysCount().SetValue(LifetimeDisplaysCount().Value() + 1);
  LastDisplayTime().SetValue(unixNow());
}

bool RateDialogHelper::TryShowPromptNow(std::shared_ptr<IRatePrompt> prompt, bool isAppLaunch,
                                        bool ignoreConditions) {
  Initialize();
  // In review mode the custom prompt stays off even when the conditions are to be ignored.
  if (googlePlaySettings.useGooglePlayInAppReview) return false;
  // One prompt at a time: a second one never stacks on an unanswered first.
  if (!prompt || _promptShowing) return false;
  if (!ignoreConditions && !CanShowNow(isAppLaunch)) return false;
  // Set before Show, because a prompt that answers at once would clear the flag first, and setting
  // it afterwards would block later prompts.
  _promptShowing = true;
  auto okHandled = std::make_shared<bool>(false);
  // The callback keeps the prompt alive for as long as it is held, and `okHandled` lives with it,
  // so a repeated OK opens the store and counts once.
  prompt->Show([self = _self, okHandled, prompt](IRatePrompt::Response response) {
    if (*self) (*self)->OnPromptResponse(response, *okHandled);
  });
  // Counted when shown, not when answered, so an ignored prompt lengthens the backoff too.
  RecordDisplay();
  AnalyticsManager::LogEvent("rate_dialog_displayed");
  Logger().Log("Rate prompt shown (" + std::to_string(LifetimeDisplaysCount().Value()) + " ever)");
  return true;
}

void RateDialogHelper::OnPromptResponse(IRatePrompt::Response response, bool& okHandled) {
  using Response = IRatePrompt::Response;
  // Each response, Unknown included, makes room for the next prompt.
  _promptShowing = false;
  switch (response) {
    case Response::Later:
      AnalyticsManager::LogEvent("rate_dialog_later_clicked");
      break;
    case Response::NoMorePrompts:
      AnalyticsManager::LogEvent("rate_dialog_never_clicked");
      // Stored for good: CanShowNow tests it first, which also stops review preloads.
      NeverShowDialog().SetValue(true);
      break;
    case Response::OK:
      if (okHandled) break;
      okHandled = true;
      AnalyticsManager::LogEvent("rate_dialog_ok_clicked");
      if (openUrl) openUrl(StorePagePrefix + storeIdentifier);
      ButtonOKClickedCount().SetValue(ButtonOKClickedCount().Value() + 1);
      break;
    case Response::Unknown:
      break;
  }
}

bool RateDialogHelper::PreloadGooglePlayInAppReview() {
  Initialize();
  if (!_gpReviewManager || !googlePlaySettings.useGooglePlayInAppReview) return false;
  // The conditions are checked here and not at the launch, which only asks whether a flow is
  // prepared.
  if (!CanShowNow(false)) return false;
  StartRoutine(RequestReviewFlow());
  // True means that the request was started, not that a review is ready; HasPreparedReview tells
  // that later.
  return true;
}

Engine::Routine RateDialogHelper::RequestReviewFlow() {
  // Held by the routine across the wait, which keeps the raw pointer below valid.
  const std::shared_ptr<ReviewOperation> operation = _gpReviewManager->RequestReviewFlow();
  // The wait is a named local: a temporary with a non-trivial destructor inside the await
  // expression is destroyed twice by this compiler.
  const ReviewOperation* pending = operation.get();
  Engine::WaitUntil answered{[pending] { return pending->IsDone(); }};
  co_await std::move(answered);
  // A failed request leaves any info prepared earlier in place.
  if (!operation->Error() && operation->Info()) _gpReviewInfo = operation->Info();
}

bool RateDialogHelper::TryShowGooglePlayPromptNow(std::function<void()> onComplete) {
  // With a prepared flow the routine runs `onComplete` after the launch has ended or timed out;
  // without one it runs below, before this method returns. Callers must be ready for both orders.
  if (googlePlaySettings.useGooglePlayInAppReview && _gpReviewManager && _gpReviewInfo) {
    StartRoutine(LaunchReviewFlow(std::move(onComplete)));
    return true;
  }
  if (onComplete) onComplete();
  return false;
}

Engine::Routine RateDialogHelper::LaunchReviewFlow(std::function<void()> onComplete) {
  // Taken at once: a second call while this launch runs finds no prepared flow.
  const ReviewInfo info = *_gpReviewInfo;
  _gpReviewInfo.reset();
  const std::shared_ptr<ReviewOperation> operation = _gpReviewManager->LaunchReviewFlow(info);
  // A flow that never answers must not hold the caller's next step back for good.
  const double deadline = Engine::Time::unscaledTimeAsDouble() + ReviewLaunchTimeoutSeconds;
  const ReviewOperation* pending = operation.get();
  // A launch at 50 stops waiting at the first check from 60 on, answered or not.
  Engine::WaitUntil answered{[pending, deadline] {
    return pending->IsDone() || Engine::Time::unscaledTimeAsDouble() >= deadline;
  }};
  co_await std::move(answered);
  // Tested before the error, since an unanswered flow has no result to read. Neither a timeout nor
  // an error counts as a display, so the backoff stays unchanged.
  if (!operation->IsDone())
    Logger().LogWarning("The in-app review flow did not answer");
  else if (!operation->Error()) {
    RecordDisplay();
    AnalyticsManager::LogEvent("inapp_review_displayed");
  }
  if (onComplete) onComplete();
}

}  // namespace Tamsel::Utils
