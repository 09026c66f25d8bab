// GridFixture: a fresh data folder, clean engine state and seeded randomness for a grid scene.
#pragma once

#include <memory>

#include "game/grid/PuzzleLetters.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "puzzle/TSRandom.h"
#include "tests/grid/GridTestScene.h"
#include "tests/prefs/PrefsTestSupport.h"

namespace GridTest {

// The scene is the test's to make; it is gone before the data folder.
class GridFixture : public PrefsTest::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    Engine::Time::Reset();
    Engine::InputFeed::Reset();
    PuzzleLetters::ClearCache();
    Tamsel::Utils::GeneralRandom().Seed(7);
  }
  void TearDown() override {
    scene.reset();
    Engine::Time::Reset();
    Engine::InputFeed::Reset();
    DataFolderTest::TearDown();
  }

  std::unique_ptr<GridScene> scene;
};

}  // namespace GridTest
