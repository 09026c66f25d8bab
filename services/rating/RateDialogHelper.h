// RateDialogHelper: when to ask for a store rating, the counters it keeps and the two ways of
// asking.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/services/ServiceSlots.h"
#include "persistence/prefs/STWPrefs.h"
#include "platform/engine/AwakeSingleton.h"
#include "platform/engine/Routine.h"
#include "services/rating/RateDialogSettings.h"
#include "services/rating/RatePrompts.h"
#include "services/rating/ReviewClient.h"

namespace Tamsel {
class IRemoteConfig;
}

namespace Tamsel::Utils {

struct CustomConditionData {
  bool IsAppLaunch = false;
  float BackoffMultiplier = 1;
  std::int32_t SessionDisplays = 0;
  std::int32_t LifetimeDisplays = 0;
};

// Set with the scene; a copy of the helper copies it whole. (No `Settings` alias on the
// helper: there the name is the rating policy, the type of `settings`.)
struct RateDialogHelperSettings {
  Settings settings;
  GooglePlaySettings googlePlaySettings;
  IOSSettings iOSSettings;
  // The application's store identifier, for the rating page's address.
  std::string storeIdentifier;
  // The current UTC time in Unix seconds; replaceable so that a test can step it.
  std::function<std::int64_t()> unixNow;
  // The frame-clock time of the last interstitial of this ads session, when one was shown. The
  // ads manager installs it; without it the interstitial delay never holds a prompt back.
  std::function<std::optional<double>()> lastInterstitialTime;
  // Opens the store's rating page (the engine's checked URL opening by default).
  std::function<void(const std::string& url)> openUrl;
  // The shared service objects; the remote settings come from its RemoteConfig slot.
  std::shared_ptr<ServiceSlots> slots = std::make_shared<ServiceSlots>();
};

// Main thread only. The counters live in the store "tsl_ratehlp", opened on first use. The
// review flows are awaited by routines of this component.
class RateDialogHelper : public AwakeSingleton<RateDialogHelper>, public RateDialogHelperSettings {
 public:
  static constexpr const char* StoreIdentifier = "tsl_ratehlp";
  static constexpr const char* OkClickedCountKey = "ok_clicked_count";
  static constexpr const char* LaterClickedCountKey = "later_clicked_count";
  static constexpr const char* NeverShowKey = "never_show";
  static constexpr const char* LastDisplayTimeKey = "last_display_time";
  static constexpr const char* StorePagePrefix = "market://details?id=";
  // Unscaled seconds a launched review flow may take before the caller's step runs anyway.
  static constexpr double ReviewLaunchTimeoutSeconds = 10;

  RateDialogHelper();
  // A copy takes the settings (one RateDialogHelperSettings value), not the counters or the
  // review state.
  RateDialogHelper(const RateDialogHelper& other);
  ~RateDialogHelper() override;

  bool IsInitialized() const { return _initialized; }
  const Settings& CurrentSettings() const;
  // sessionBackoffMultiplier ^ session displays × lifetimeBackoffMultiplier ^ lifetime displays,
  // both factors from `settings`.
  float BackoffMultiplier();
  std::int32_t SessionDisplays() const { return _sessionDisplays; }

  Stowen::DataEntry<std::int32_t>& ButtonOKClickedCount();
  Stowen::DataEntry<std::int32_t>& LifetimeDisplaysCount();
  Stowen::DataEntry<bool>& NeverShowDialog();
  Stowen::DataEntry<std::int64_t>& LastDisplayTime();

  virtual std::string RemoteConfigKey() const { return "rate_dialog_settings"; }

  // Subscribes to the remote configuration's updates (once) and reads the remote settings.
  void Initialize();
  // Reads the remote settings now; an error is reported as non-fatal.
  void ReadRemoteSettings();

  // Throws std::logic_error("Not initialized") before Initialize.
  bool CanShowNow(bool isAppLaunch);
  bool TryShowPromptNow(std::shared_ptr<IRatePrompt> prompt, bool isAppLaunch,
                        bool ignoreConditions);
  bool PreloadGooglePlayInAppReview();
  // `onComplete` runs afterwards in every case.
  bool TryShowGooglePlayPromptNow(std::function<void()> onComplete);

  // Whether a custom prompt is on screen, waiting for its answer.
  bool IsPromptShowing() const { return _promptShowing; }
  bool HasPreparedReview() const { return _gpReviewInfo.has_value(); }
  ReviewManager* reviewManager() { return _gpReviewManager.get(); }
  // Replaces the review client (tests; null: none).
  void SetReviewManager(std::unique_ptr<ReviewManager> manager);
  Stowen::STWPrefs& Prefs();

 protected:
  virtual bool RunCustomConditions(const CustomConditionData& data);
  virtual void OnSettingsUpdateFromRemoteConfig(const nlohmann::json& jsonData);

  void OnSingletonAwake() override;
  void OnSingletonDestroy() override;
  void Start() override;

  // Points at this helper until it is destroyed: dialog answers may come after that.
  const std::shared_ptr<RateDialogHelper*>& Self() const { return _self; }

 private:
  void RecordDisplay();
  void OnPromptResponse(IRatePrompt::Response response, bool& okHandled);
  void Unsubscribe();
  Engine::Routine RequestReviewFlow();
  Engine::Routine LaunchReviewFlow(std::function<void()> onComplete);

  bool _initialized = false;
  double _timeAtSessionStart = 0;
  std::int32_t _sessionDisplays = 0;
  bool _promptShowing = false;
  std::unique_ptr<ReviewManager> _gpReviewManager;
  std::optional<ReviewInfo> _gpReviewInfo;
  std::unique_ptr<Stowen::STWPrefs> _prefs;
  Subscription _newSessionSubscription;
  Subscription _configSubscription;
  std::shared_ptr<RateDialogHelper*> _self = std::make_shared<RateDialogHelper*>(this);
};

}  // namespace Tamsel::Utils
