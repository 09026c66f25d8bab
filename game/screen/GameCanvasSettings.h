// GameCanvasSettings: the game screen's authored settings and the views it drives.
#pragma once

#include <string>

#include "game/screen/GameServices.h"
#include "game/screen/PuzzleCodes.h"

namespace Engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

class GameLayout;
class GameOverCanvas;
class KeptGameNotice;
class PanelLanguages;
class WordGrid;

// Set with the scene; a copy of the game screen copies it whole.
struct GameCanvasSettings {
  std::string forceLanguage;
  // A word list of one's own (one word per line): every puzzle hides its words, and the saved
  // game is neither restored, replaced nor deleted. Empty: puzzles from the lexicon.
  std::string ownWords;
  float increaseLetterSizeAboveDip = 400;
  float letterIncrementEveryDips = 30;
  float animSlideDuration = 0.6f;
  float animSlideInDelay = 0.4f;
  float animSettingsDuration = 0.3f;
  // The lexicon tried when the puzzle language's own cannot be read.
  std::string fallbackLanguage = "en";
  // Shown on the generating panel when no lexicon can be read or the build failed.
  std::string puzzleUnavailableMessage = "The puzzle words could not be loaded.";
  // Shown instead of a puzzle while the window has no room for the smallest one.
  std::string windowTooSmallMessage =
      "The window is too small for the puzzle. Make it larger to play.";
  // Shown when builds with a readable lexicon gave no words.
  std::string puzzleBuildFailedMessage = "No puzzle could be made for this window. Try a new game.";

  // References (scene set-up).
  WordGrid* wordGrid = nullptr;
  GameOverCanvas* gameOverCanvas = nullptr;
  Engine::GameObject* generatingCanvas = nullptr;
  Engine::RectTransform* topPanel = nullptr;
  Engine::RectTransform* bottomPanel = nullptr;
  Engine::RectTransform* panelSettings = nullptr;
  // Under the settings panel: takes every press outside it while it is open.
  Engine::GameObject* settingsDismiss = nullptr;
  PanelLanguages* panelLanguages = nullptr;
  Engine::Image* buttonSettingsImage = nullptr;
  Engine::Text* textGenerating = nullptr;
  // Tells the player about a saved game kept aside for a larger window.
  KeptGameNotice* keptGameNotice = nullptr;
  // Moves the word list beside the grid in a wide window.
  GameLayout* layout = nullptr;
  GameServices services;
  // Puzzle codes: where they show, and the code the first game starts with (--puzzle).
  CodeViews codes;
  std::string startPuzzleCode;
};
