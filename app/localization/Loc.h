// The interface string tables of the game screens, one per interface language.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// One language's interface texts. {0} in SolvedInFmt and SecondsFmt is the time in seconds.
class Loc {
 public:
  std::string AppName;
  std::string Yes;
  std::string Cancel;
  std::string GeneratingPuzzle;
  std::string EndCongrats;
  std::string SolvedInFmt;
  std::string BestTimes;
  std::string SecondsFmt;
  std::string NewGame;
  std::string NewGameConfirm;
  // The room kept for a banner while none is shown.
  std::string Advertisement;
  // {0}: a kept game's size ("28 x 10"); {1}: the window it needs ("620 x 700").
  std::string ResumeGameFmt;
  std::string GameKeptFmt;

  // Where Loc::current reads the device's system-language number. The application installs it in
  // its creation step, before any screen reads a text.
  using SystemLanguageSource = std::function<int()>;
  static void SetSystemLanguageSource(SystemLanguageSource source);

  // The record in use. Chosen on the first call from the system-language number (English when the
  // number has no record, or when no source was installed) and never revisited by this process.
  static const Loc& current();

  // The record for a language number; English when the language has none.
  static const Loc& GetLocalization(int language);

  // True when `language` has a record of its own.
  static bool HasLocalization(int language);

  // `format` with every "{0}" replaced by `argument`.
  static std::string Format(std::string_view format, std::string_view argument);
};
