// RatingService: the game's rate helper behind the rating seam, with the scene's policy values.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/services/IRatingService.h"
#include "app/services/ServiceSlots.h"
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

// Every call goes to the helper instance; without one it behaves like the absent default. The
// helper AddToScene adds reads its remote settings from `slots`.
class RatingService final : public IRatingService {
 public:
  explicit RatingService(RatingSetup setup,
                         std::shared_ptr<ServiceSlots> slots = std::make_shared<ServiceSlots>());

  void AddToScene(Engine::Scene& scene) override;
  void CountOkClicked() override;
  bool TryShowGooglePlayPromptNow(std::function<void()> onComplete) override;
  bool TryShowRateAppDialogNow() override;
  bool PreloadGooglePlayInAppReview() override;

  const RatingSetup& setup() const { return _setup; }

 private:
  RatingSetup _setup;
  std::shared_ptr<ServiceSlots> _slots;
};

}  // namespace Tamsel::Utils
