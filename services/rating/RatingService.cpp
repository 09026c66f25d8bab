// The rating seam's implementation over the game's rate helper.
#include "services/rating/RatingService.h"

#include <optional>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "services/ads/AdsManager.h"
#include "services/rating/AppRateDialogHelper.h"

namespace Tamsel::Utils {

// Puts the game's rate helper into a scene with the configured policy, and forwards rating
// requests to whichever helper instance exists at the moment of the call. The service keeps no
// pointer to the helper, so each forwarding method looks it up again and has its own answer for
// when there is none. A null `slots` is replaced by a fresh set, so `_slots` is never null.
RatingService::RatingService(RatingSetup setup, std::shared_ptr<ServiceSlots> slots)
    : _setup(std::move(setup)),
      _slots(slots ? std::move(slots) : std::make_shared<ServiceSlots>()) {}

void RatingService::AddToScene(Engine::Scene& scene) {
  auto& helper = scene.CreateGameObject("RateDialogHelper").AddComponent<AppRateDialogHelper>();
  helper.settings = _setup.settings;
  helper.googlePlaySettings = _setup.googlePlaySettings;
  helper.useSegmentation = _setup.useSegmentation;
  helper.noSegmentationAfterFirstOK = _setup.noSegmentationAfterFirstOK;
  helper.platform = _setup.platform;
  helper.storeIdentifier = _setup.storeIdentifier;
  helper.slots = _slots;
  // The interstitial delay counts from the last interstitial of the ads session, when one was
  // shown.
  helper.lastInterstitialTime = []() -> std::optional<double> {
    // The lambda captures nothing and looks up the ads manager on each call, so it also sees one
    // created after the helper.
    const Ads::AdsManager* ads = Ads::AdsManager::Instance();
    if (!ads || ads->SessionData().InterstitialsDisplayed <= 0) return std::nullopt;
    return ads->SessionData().LastInterstitialTime;
  };
}

void RatingService::CountOkClicked() {
  if (RateDialogHelper* helper = RateDialogHelper::Instance())
    helper->ButtonOKClickedCount().SetValue(helper->ButtonOKClickedCount().Value() + 1);
}

bool RatingService::TryShowGooglePlayPromptNow(std::function<void()> onComplete) {
  if (AppRateDialogHelper* helper = AppRateDialogHelper::Instance())
    return helper->TryShowGooglePlayPromptNow(std::move(onComplete));
  // With no helper the callback still runs, before this method returns false, so a caller waiting
  // on it can continue.
  if (onComplete) onComplete();
  return false;
}

bool RatingService::TryShowRateAppDialogNow() {
  AppRateDialogHelper* helper = AppRateDialogHelper::Instance();
  return helper && helper->TryShowRateAppDialogNow();
}

bool RatingService::PreloadGooglePlayInAppReview() {
  AppRateDialogHelper* helper = AppRateDialogHelper::Instance();
  return helper && helper->PreloadGooglePlayInAppReview();
}

}  // namespace Tamsel::Utils
