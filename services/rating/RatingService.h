// RatingService: the game's rate helper behind the rating seam, with the scene's policy values.
#pragma once

#include <functional>
#include <string>

#include "app/services/IRatingService.h"
#include "services/rating/RateDialogSettings.h"
#include "services/rating/RateDialogStrings.h"

namespace Tamsel::Utils {

class AppRateDialogHelper;

// The authored values of the helper the service adds to the scene.
struct RatingSetup {
  Settings settings;
  GooglePlaySettings googlePlaySettings;
  bool useSegmentation = false;
  bool noSegmentationAfterFirstOK = true;
  RatePromptPlatform platform = RatePromptPlatform::GooglePlay;
  std::string storeIdentifier;
};

// Every call goes to the helper instance; without one it behaves like the absent default.
class RatingService final : public IRatingService {
 public:
  explicit RatingService(RatingSetup setup);

  void AddToScene(Engine::Scene& scene) override;
  void CountOkClicked() override;
  bool TryShowGooglePlayPromptNow(std::function<void()> onComplete) override;
  bool TryShowRateAppDialogNow() override;
  bool PreloadGooglePlayInAppReview() override;

  const RatingSetup& setup() const { return _setup; }

 private:
  RatingSetup _setup;
};

}  // namespace Tamsel::Utils
