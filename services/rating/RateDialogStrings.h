// The rate prompt's texts in each language that has them.
#pragma once

#include <string>

#include "platform/system/SystemLanguage.h"

namespace Tamsel::Utils {

// Where the prompt's OK leads: a phone store the texts name, or the desktop game, whose texts name
// the game instead of a store.
enum class RatePromptPlatform { GooglePlay, Desktop };

struct RateDialogStrings {
  std::string Title;
  std::string Message;
  std::string Ok;
  std::string NoThanks;
  std::string Yes;
  std::string No;
  // {0}: the localized application name.
  std::string SegmentedQuestionFormat;
  // {0}: the store name (StoreName).
  std::string SegmentedFollowUpFormat;
  // The desktop's title ({0}: the localized application name) and its follow-up, which names no
  // store.
  std::string DesktopTitleFormat;
  std::string DesktopFollowUp;

  // The texts of `language`; English for a language without its own.
  static const RateDialogStrings& Get(Engine::SystemLanguage language);
  // The texts of the system language.
  static const RateDialogStrings& GetForCurrentLanguage();
  // "su Google Play" for Italian, "Google Play" otherwise.
  static std::string StoreName(Engine::SystemLanguage language);
  // The two segmented texts with their names filled in.
  std::string SegmentedQuestion(const std::string& appName) const;
  std::string SegmentedFollowUp(Engine::SystemLanguage language) const;
  // The title and the segmented follow-up on `platform`.
  std::string TitleOn(RatePromptPlatform platform, const std::string& appName) const;
  std::string SegmentedFollowUpOn(RatePromptPlatform platform,
                                  Engine::SystemLanguage language) const;
};

}  // namespace Tamsel::Utils
