// A copied component (an instantiated object) keeps every authored setting of the original.
#include <gtest/gtest.h>

#include "game/input/GestureHandler.h"
#include "game/wordlist/WordList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace {

TEST(SettingsCopy, AnInstantiatedWordListKeepsItsFittingSettings) {
  Engine::Scene scene;
  Engine::GameObject& original = scene.CreateGameObject("List");
  original.SetActive(false);
  Engine::GameObject& column = scene.CreateGameObject("Column");
  auto& list = original.AddComponent<WordList>();
  list.lists = {&column.transform()};
  list.fitToView = true;
  list.maxFontSize = 30;
  list.minFontSize = 9;
  list.contentPadding = 3;
  list.columnGap = 5;
  list.rowGap = 7;
  list.wheelStep = 11;
  const WordList& copy = *scene.Instantiate(original).GetComponent<WordList>();
  EXPECT_EQ(copy.lists, list.lists);
  EXPECT_TRUE(copy.fitToView);
  EXPECT_EQ(copy.maxFontSize, 30);
  EXPECT_EQ(copy.minFontSize, 9);
  EXPECT_EQ(copy.contentPadding, 3);
  EXPECT_EQ(copy.columnGap, 5);
  EXPECT_EQ(copy.rowGap, 7);
  EXPECT_EQ(copy.wheelStep, 11);
}

TEST(SettingsCopy, AnInstantiatedGestureHandlerKeepsItsSettings) {
  Engine::Scene scene;
  Engine::GameObject& original = scene.CreateGameObject("Gestures");
  original.SetActive(false);
  auto& handler = original.AddComponent<Tamsel::Utils::GestureHandler>();
  handler.dipDragThreshold = 30;
  handler.allowClicks = false;
  handler.preventMouseDownOverUI = true;
  const auto& copy = *scene.Instantiate(original).GetComponent<Tamsel::Utils::GestureHandler>();
  EXPECT_EQ(copy.dipDragThreshold, 30);
  EXPECT_FALSE(copy.allowClicks);
  EXPECT_TRUE(copy.preventMouseDownOverUI);
}

}  // namespace
