// The services the game screens call that may be absent from a build: analytics, ads, rate prompts.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Each hook is filled by the scene set-up when the build has the service. An empty hook is the
// service's absence, and the screens then behave as its contract says for "nothing to show":
// no event is sent, no interstitial comes (the dismissal runs at once, reporting none shown),
// the review prompt's completion runs at once, no rating dialog is shown.
struct GameServices {
  using EventParameters = std::vector<std::pair<std::string, std::string>>;

  // AnalyticsManager.LogEvent.
  std::function<void(std::string_view name, const EventParameters& parameters)> logEvent;
  // AdsManager.ShowInterstitialAdIfReady(placement, willDisplay, dismissed(adWasShown)).
  std::function<void(std::string_view placement, std::function<void()> willDisplay,
                     std::function<void(bool adWasShown)> dismissed)>
      showInterstitialAdIfReady;
  // AppRateDialogHelper.TryShowGooglePlayPromptNow(completion).
  std::function<void(std::function<void()> completion)> tryShowGooglePlayPromptNow;
  // AppRateDialogHelper.TryShowRateAppDialogNow(): true when the rating dialog was shown.
  std::function<bool()> tryShowRateAppDialogNow;
  // AppRateDialogHelper.PreloadGooglePlayInAppReview().
  std::function<void()> preloadGooglePlayInAppReview;

  void LogEvent(std::string_view name, const EventParameters& parameters = {}) const {
    if (logEvent) logEvent(name, parameters);
  }
  void ShowInterstitialAdIfReady(std::string_view placement, std::function<void()> willDisplay,
                                 std::function<void(bool)> dismissed) const {
    if (showInterstitialAdIfReady)
      showInterstitialAdIfReady(placement, std::move(willDisplay), std::move(dismissed));
    else if (dismissed)
      dismissed(false);
  }
  void TryShowGooglePlayPromptNow(std::function<void()> completion) const {
    if (tryShowGooglePlayPromptNow)
      tryShowGooglePlayPromptNow(std::move(completion));
    else if (completion)
      completion();
  }
  bool TryShowRateAppDialogNow() const { return tryShowRateAppDialogNow ? tryShowRateAppDialogNow() : false; }
  void PreloadGooglePlayInAppReview() const {
    if (preloadGooglePlayInAppReview) preloadGooglePlayInAppReview();
  }
};
