// AppRateDialogHelper: the game's rate helper, prompting at solved-puzzle milestones with its own
// texts.
#pragma once

#include <cstdint>
#include <memory>

#include "services/rating/RateDialogHelper.h"
#include "services/rating/RateDialogStrings.h"
#include "services/rating/StarRateDialog.h"

namespace Tamsel::Utils {

class AppRateDialogHelper final : public RateDialogHelper {
 public:
  static constexpr const char* FirstSegmentedPromptOkKey = "first_segprompt_ok";

  // Not used by the game's prompt; kept for a scene that wants it.
  StarRateDialog* starRateDialog = nullptr;
  bool useSegmentation = false;
  bool noSegmentationAfterFirstOK = true;
  // Which texts the prompts show: the phone store's or the desktop's.
  RatePromptPlatform platform = RatePromptPlatform::GooglePlay;
  // The dialog the game's prompts show (the native confirmation by default).
  ConfirmDialog confirmDialog = NativeConfirmDialog();

  AppRateDialogHelper() = default;
  AppRateDialogHelper(const AppRateDialogHelper&) = default;

  // The global instance seen as the game's helper; null when there is none or it is another kind.
  static AppRateDialogHelper* Instance();

  // Whether `gridsSolved` is a milestone n(n+3)/2: 2, 5, 9, 14, 20, 27...
  static bool IsMilestone(std::int32_t gridsSolved);

  Stowen::DataEntry<bool>& FirstSegmentedPromptOk();

  // The game's prompt for the system language and TryShowPromptNow(prompt, false, false).
  bool TryShowRateAppDialogNow();
  // The prompt TryShowRateAppDialogNow would show for `strings` (plain or segmented).
  std::shared_ptr<IRatePrompt> BuildPrompt(const RateDialogStrings& strings,
                                           Engine::SystemLanguage language);

 protected:
  bool RunCustomConditions(const CustomConditionData& data) override;
  void OnSettingsUpdateFromRemoteConfig(const nlohmann::json& jsonData) override;
};

}  // namespace Tamsel::Utils
