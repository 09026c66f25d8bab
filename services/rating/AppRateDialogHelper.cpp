// The game's rate helper: milestones, the optional segmented prompt and the game's settings.
#include "services/rating/AppRateDialogHelper.h"

#include "app/localization/Loc.h"
#include "persistence/game_data/DataManager.h"
#include "platform/system/Application.h"
#include "services/analytics/AnalyticsManager.h"

namespace Tamsel::Utils {

// Adapts the general rate helper with the game's own condition, remote switches and prompt.
// TryShowRateAppDialogNow builds a prompt for the system language and hands it to the base class,
// whose CanShowNow calls back into RunCustomConditions after its own checks have passed. The
// answer to the first question of a two-step prompt is stored, and BuildPrompt reads it the next
// time to choose between the plain and the two-step form.
AppRateDialogHelper* AppRateDialogHelper::Instance() {
  return dynamic_cast<AppRateDialogHelper*>(RateDialogHelper::Instance());
}

bool AppRateDialogHelper::IsMilestone(std::int32_t gridsSolved) {
  // Milestones start at 2 with gaps 3, 4, 5...
  std::int64_t milestone = 2;
  // For 9 the sum runs 2, 5, 9 and matches; for 10 it goes on to 14 and does not. Counts below 2
  // skip the loop and fail. The 64-bit sum cannot overflow even for the largest 32-bit count.
  for (std::int64_t gap = 3; milestone < gridsSolved; ++gap) milestone += gap;
  return milestone == gridsSolved;
}

Stowen::DataEntry<bool>& AppRateDialogHelper::FirstSegmentedPromptOk() {
  return Prefs().Entry<bool>(FirstSegmentedPromptOkKey, false);
}

bool AppRateDialogHelper::RunCustomConditions(const CustomConditionData&) {
  DataManager* data = DataManager::Instance();
  // Without game data there is no count to judge, so the prompt is held back.
  if (!data) return false;
  if (!data->canRateApp()) return false;
  return IsMilestone(data->totalGridsSolved().Value());
}

void AppRateDialogHelper::OnSettingsUpdateFromRemoteConfig(const nlohmann::json& jsonData) {
  for (const auto& [key, field] :
       {std::pair{"useSegmentation", &AppRateDialogHelper::useSegmentation},
        std::pair{"noSegmentationAfterFirstOK",
                  &AppRateDialogHelper::noSegmentationAfterFirstOK}}) {
    // A missing or non-boolean value leaves the field as it is, so a partial update changes only
    // what it names.
    const auto it = jsonData.find(key);
    if (it != jsonData.end() && it->is_boolean()) this->*field = it->get<bool>();
  }
}

std::shared_ptr<IRatePrompt> AppRateDialogHelper::BuildPrompt(const RateDialogStrings& strings,
                                                              Engine::SystemLanguage language) {
  const bool plain =
      !useSegmentation || (noSegmentationAfterFirstOK && FirstSegmentedPromptOk().Value());
  const std::string& appName = Loc::current().AppName;
  const std::string title = strings.TitleOn(platform, appName);
  if (plain) {
    return std::make_shared<RatePrompts::Default>(title, strings.Message, strings.Ok,
                                                  strings.NoThanks, confirmDialog);
  }
  auto first = std::make_shared<RatePrompts::Default>("", strings.SegmentedQuestion(appName),
                                                      strings.Yes, strings.No, confirmDialog);
  auto second =
      std::make_shared<RatePrompts::Default>(title, strings.SegmentedFollowUpOn(platform, language),
                                             strings.Ok, strings.NoThanks, confirmDialog);
  auto segmented = std::make_shared<RatePrompts::Segmented>(first, second);
  // Holds the shared self pointer instead of `this`, since the answer may come after the helper is
  // destroyed; it is then logged but not stored. Any response other than OK stores false, even
  // over an earlier true.
  segmented->FirstResponse.AddListener([self = Self()](IRatePrompt::Response response) {
    const bool ok = response == IRatePrompt::Response::OK;
    if (auto* helper = dynamic_cast<AppRateDialogHelper*>(*self))
      helper->FirstSegmentedPromptOk().SetValue(ok);
    AnalyticsManager::LogEvent(std::string("rate_segprompt1_") + (ok ? "yes" : "no"));
  });
  segmented->SecondResponse.AddListener([](IRatePrompt::Response response) {
    AnalyticsManager::LogEvent(std::string("rate_segprompt2_") +
                               (response == IRatePrompt::Response::OK ? "yes" : "no"));
  });
  return segmented;
}

bool AppRateDialogHelper::TryShowRateAppDialogNow() {
  const Engine::SystemLanguage language = Engine::Application::GetSystemLanguage();
  return TryShowPromptNow(BuildPrompt(RateDialogStrings::Get(language), language), false, false);
}

}  // namespace Tamsel::Utils
