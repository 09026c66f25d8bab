// INewGameStarter: what the end screen needs of the game screen (the next puzzle).
#pragma once

// Implemented by the game screen.
class INewGameStarter {
 public:
  virtual ~INewGameStarter() = default;
  // Starts a new puzzle, possibly after an interstitial or the store's review prompt.
  virtual void GenerateNewGame(bool canShowInterstitial, bool canShowInAppReview) = 0;
};
