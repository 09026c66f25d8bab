// GameData: the one handle through which the game layer reaches the game's data holder.
#pragma once

#include "persistence/game_data/DataManager.h"

// The scene's DataManager, or null while there is none (before it is created, after it is gone).
// Every game component asks here, so where the holder comes from is decided in one place.
inline DataManager* GameData() {
  return DataManager::Instance();
}
