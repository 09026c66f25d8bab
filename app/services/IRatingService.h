// IRatingService: the rate prompts as the start-up and the game screen call them; no-op default.
#pragma once

#include <functional>

#include "app/services/IService.h"

namespace Tamsel {

// AddToScene adds the rate helper's object.
class IRatingService : public IService {
 public:
  // Adds 1 to the rate helper's "ok_clicked_count" when a rate helper exists.
  virtual void CountOkClicked() = 0;
  // AppRateDialogHelper.TryShowGooglePlayPromptNow: `onComplete` runs afterwards in every case.
  virtual bool TryShowGooglePlayPromptNow(std::function<void()> onComplete) = 0;
  // AppRateDialogHelper.TryShowRateAppDialogNow: true when the rating dialog was shown.
  virtual bool TryShowRateAppDialogNow() = 0;
  // AppRateDialogHelper.PreloadGooglePlayInAppReview: true when a review flow is being prepared.
  virtual bool PreloadGooglePlayInAppReview() = 0;
};

// No rate helper: no prompt is shown, the review prompt's completion runs at once.
class NoRatingService : public IRatingService {
 public:
  void CountOkClicked() override {}
  bool TryShowGooglePlayPromptNow(std::function<void()> onComplete) override {
    if (onComplete) onComplete();
    return false;
  }
  bool TryShowRateAppDialogNow() override { return false; }
  bool PreloadGooglePlayInAppReview() override { return false; }
};

}  // namespace Tamsel
