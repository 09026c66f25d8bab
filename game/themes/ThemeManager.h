// ThemeManager: the game's nine-colour themes, pushed into the grid, word list and end screen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/themes/ThemeInfo.h"
#include "app/themes/ThemeSwitcher.h"
#include "game/screen/GameServices.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class Camera;
class Image;
}  // namespace Engine

class GameOverCanvas;
class WordGrid;
class WordList;

// Its start step applies the stored "theme_index"; with none stored yet (the first launch) it
// applies `darkThemeIndex` when `prefersDarkTheme` is set, else theme 0. With `themeNames` (one
// per theme), each theme applied also becomes the library theme manager's current theme of that
// name, which recolours the ThemedElement components (bars, panels, buttons). With
// `capsuleColors` and `solveTimeColors` (one per theme), a theme also gives the grid its capsule
// colours (empty: the grid's own) and the end screen its solve-time colour. Main thread only.
class ThemeManager : public Engine::Component {
 public:
  // Settings and references (scene set-up).
  std::vector<ThemeInfo> themes;
  std::vector<std::string> themeNames;
  std::vector<std::vector<Engine::Color>> capsuleColors;
  std::vector<std::string> solveTimeColors;
  bool prefersDarkTheme = false;  // the desktop asks for dark colours
  int darkThemeIndex = -1;
  Engine::Image* wordListBackground = nullptr;
  Engine::Camera* backgroundCamera = nullptr;
  WordGrid* wordGrid = nullptr;
  WordList* wordList = nullptr;
  GameOverCanvas* canvasGameOver = nullptr;
  GameServices services;

  // Applies theme `themeIndex` (wrapped) at once and stores it.
  void UseTheme(int themeIndex);
  // The theme after the stored one, then "theme_changed".
  void UseNextTheme();

  int currentIndex() const { return _currentIndex; }

 protected:
  void Start() override;

 private:
  class Targets;
  int StoredIndex() const;
  void UseLibraryTheme();
  void UseThemeExtras();
  bool HasStoredIndex() const;

  int _currentIndex = -1;
  std::optional<std::vector<Engine::Color>> _gridOwnCapsules;
};
