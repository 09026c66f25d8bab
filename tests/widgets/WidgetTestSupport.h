// Headless interface fixture for the widget tests: a 400 x 400 canvas, an event system, pointer
// steps.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "tests/support/LogCapture.h"

namespace WidgetTests {

using TestSupport::LogCapture;

// Gives widget tests a scene with a canvas and an event system, and drives it with pointer input.
// Each pointer helper feeds its event and then runs a frame, so the effect can be checked when it
// returns. Time and input are static and are reset around every test.
class UIFixture : public testing::Test {
 protected:
  UIFixture() : canvas(scene.CreateGameObject("Canvas")) {
    canvas.AddComponent<Engine::Canvas>();
    canvas.AddComponent<Engine::GraphicRaycaster>();
    scene.CreateGameObject("Events").AddComponent<Engine::EventSystem>();
  }
  void SetUp() override {
    Engine::Time::Reset();
    Engine::InputFeed::Reset();
    Engine::Screen::SetSize(400, 400);
  }
  void TearDown() override {
    Engine::InputFeed::Reset();
    Engine::Time::Reset();
  }

  // An element of `size` centred at `center` (canvas units = pixels), hit by the pointer.
  Engine::GameObject& Element(const std::string& name, Engine::Vector2 center,
                              Engine::Vector2 size) {
    Engine::GameObject& object = scene.CreateGameObject(name, canvas);
    auto& rect = object.AddComponent<Engine::RectTransform>();
    // Anchored to the canvas's lower-left corner, so anchoredPosition is a position in screen
    // pixels.
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.anchoredPosition = center;
    rect.sizeDelta = size;
    object.AddComponent<Engine::Image>();
    return object;
  }
  void Frame(float dt = 0.02f) {
    scene.Step(dt);
    // Follows the step, so input fed before Frame is still there for the step to see.
    Engine::InputFeed::BeginFrame();
  }
  void Frames(float seconds, float dt = 0.02f) {
    // Adding 0.5 rounds to the nearest count; a quotient just below 25 would otherwise lose a
    // frame.
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i) Frame(dt);
  }
  void Down(Engine::Vector2 at) {
    Engine::InputFeed::PointerDown(at);
    Frame();
  }
  void MoveTo(Engine::Vector2 at, float dt = 0.02f) {
    Engine::InputFeed::PointerMove(at);
    Frame(dt);
  }
  void Up(Engine::Vector2 at) {
    Engine::InputFeed::PointerUp(at);
    Frame();
  }
  void Click(Engine::Vector2 at) {
    // Press and release fall in separate frames.
    Down(at);
    Up(at);
  }

  // Must stay before `canvas`: members are initialised in this order, and the canvas is created
  // from the scene.
  Engine::Scene scene;
  Engine::GameObject& canvas;
};

}  // namespace WidgetTests
