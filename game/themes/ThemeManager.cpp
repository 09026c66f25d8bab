// ThemeManager: the switcher's targets bound to the views, the stored index, the library theme.
#include "game/themes/ThemeManager.h"

#include <stdexcept>

#include "app/themes/ThemeManagerComponent.h"
#include "game/data/GameData.h"
#include "game/grid/WordGrid.h"
#include "game/screen/GameOverCanvas.h"
#include "game/wordlist/WordList.h"
#include "persistence/game_data/DataManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Image.h"
#include "platform/engine/Scene.h"

namespace {
// Applies a theme in three steps: the switcher pushes its colours through Targets into the views,
// then the capsule and solve-time colours follow, then the library's theme of the same index. The
// index that the switcher returns is kept in _currentIndex and drives the last two steps, so the
// switcher has to run first. The chosen index is stored in the game data, from which Start and
// UseNextTheme read it back.
Engine::Color ToColor(const ThemeInfo::Color& c) {
  return {c.r, c.g, c.b, c.a};
}
}  // namespace

// Lives on the stack for one switch only, so its reference to the owner can't outlast the owner.
class ThemeManager::Targets final : public ThemeSwitcher::Targets {
 public:
  explicit Targets(ThemeManager& owner) : _owner(owner) {}

  void StoreThemeIndex(int index) override {
    // Without game data the theme still applies but isn't remembered.
    if (DataManager* data = GameData()) data->themeIndex().SetValue(index);
  }
  void SetGridBackground(const ThemeInfo::Color& color) override {
    if (_owner.backgroundCamera) _owner.backgroundCamera->backgroundColor = ToColor(color);
  }
  void SetGridLetterColor(const ThemeInfo::Color& color) override {
    if (_owner.wordGrid) _owner.wordGrid->SetLetterColor(ToColor(color));
  }
  void SetWordListBackground(const ThemeInfo::Color& color) override {
    if (_owner.wordListBackground) _owner.wordListBackground->color = ToColor(color);
  }
  void SetWordListColors(const ThemeInfo::Color& normal, const ThemeInfo::Color& found) override {
    // The word list and the end screen are required, unlike the optional camera, grid and
    // background: a missing one throws instead of being skipped.
    if (!_owner.wordList) throw std::logic_error("ThemeManager has no word list");
    _owner.wordList->SetColors(ToColor(normal), ToColor(found));
  }
  void SetGameOverColors(const ThemeInfo::Color& title, const ThemeInfo::Color& bestTimes,
                         const ThemeInfo::Color& text, const ThemeInfo::Color& times) override {
    if (!_owner.canvasGameOver) throw std::logic_error("ThemeManager has no end screen");
    _owner.canvasGameOver->SetColors(ToColor(title), ToColor(bestTimes), ToColor(text),
                                     ToColor(times));
  }

 private:
  ThemeManager& _owner;
};

int ThemeManager::StoredIndex() const {
  DataManager* data = GameData();
  return data ? data->themeIndex().Value() : 0;
}

bool ThemeManager::HasStoredIndex() const {
  DataManager* data = GameData();
  return data && data->HasThemeIndex();
}

void ThemeManager::Start() {
  // The dark preference counts only until an index is stored. Applying a theme stores one, so
  // later starts take the other branch.
  if (!HasStoredIndex() && prefersDarkTheme && darkThemeIndex >= 0)
    UseTheme(darkThemeIndex);
  else
    UseTheme(StoredIndex());
}

void ThemeManager::UseTheme(int themeIndex) {
  const ThemeSwitcher switcher(themes);
  Targets targets(*this);
  _currentIndex = switcher.UseTheme(themeIndex, targets);
  UseThemeExtras();
  UseLibraryTheme();
}

void ThemeManager::UseNextTheme() {
  const ThemeSwitcher switcher(themes);
  Targets targets(*this);
  // Steps on from the stored index, not from _currentIndex; without game data that is theme 0.
  _currentIndex = switcher.UseNextTheme(StoredIndex(), targets);
  UseThemeExtras();
  UseLibraryTheme();
  services.analytics->LogEvent(ThemeSwitcher::ThemeChangedEvent);
}

void ThemeManager::UseLibraryTheme() {
  // A negative index becomes a huge unsigned value, so the one range check below rejects it too.
  const auto index = static_cast<std::size_t>(_currentIndex);
  if (index >= themeNames.size()) return;
  if (auto* library = Tamsel::Themes::ThemeManager::current(scene()))
    library->SetCurrentTheme(themeNames[index]);
}

// Lines already on the grid keep their colours (a found word keeps its own); new ones take these.
void ThemeManager::UseThemeExtras() {
  const auto index = static_cast<std::size_t>(_currentIndex);
  if (wordGrid && index < capsuleColors.size()) {
    // Saves the grid's own colours once, before the first overwrite. Saving them on a later switch
    // would record another theme's capsules as the grid's own.
    if (!_gridOwnCapsules) _gridOwnCapsules = wordGrid->colors;
    wordGrid->colors = capsuleColors[index].empty() ? *_gridOwnCapsules : capsuleColors[index];
  }
  if (canvasGameOver && index < solveTimeColors.size())
    canvasGameOver->SetSolveTimeColor(solveTimeColors[index]);
}
