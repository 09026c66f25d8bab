// Scene fixture for the screen tests: a canvas, recording screens, a backdrop and captured logs.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/DialogBackgroundHandler.h"
#include "app/screens/GUIScreen.h"
#include "app/screens/ScreenManager.h"
#include "platform/Log.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/system/Application.h"
#include "tests/support/LogCapture.h"

namespace ScreenTests {

// Records every hook; its transitions end only when the test says so (FinishTransition).
class TestScreen : public Tamsel::GUIScreen {
 public:
  // Not owned, and shared by all screens of a fixture so that the order of hooks across screens
  // can be compared. While it is null, Note records nothing.
  std::vector<std::string>* journal = nullptr;
  bool ignoreBackStack = false;
  // Makes OnAppearing throw, but only after the parameter and the journal entry have been
  // recorded.
  bool throwOnAppearing = false;
  int showCount = 0;
  int hideCount = 0;
  int createdCount = 0;
  std::any lastParameter;

  bool ScreenIgnoresBackStack() const override { return ignoreBackStack; }
  // Reports the end of a show or a hide to the base class, as an animation would. It does nothing
  // when no transition is under way, so it can be called on every screen.
  void FinishTransition() {
    if (isAppearing()) OnScreenAppeared();
    if (isDisappearing()) OnScreenDisappeared();
  }

 protected:
  // Entries read as object name and hook, such as "PopupA.DoHide".
  void Note(const std::string& what) {
    if (journal) journal->push_back(gameObject().name + "." + what);
  }
  // Activates the object but does not report the show as finished, so the screen stays in its
  // appearing state until FinishTransition.
  void DoShow() override {
    ++showCount;
    gameObject().SetActive(true);
    Note("DoShow");
  }
  // The object goes inactive at once, while the transition itself stays open until
  // FinishTransition.
  void DoHide() override {
    ++hideCount;
    gameObject().SetActive(false);
    Note("DoHide");
  }
  void OnFirstLoad() override { Note("OnFirstLoad"); }
  void OnAppearing(const std::any& parameter) override {
    lastParameter = parameter;
    Note("OnAppearing");
    if (throwOnAppearing) throw std::runtime_error("appearing failed");
  }
  void OnDisappearing() override { Note("OnDisappearing"); }
  void OnAppeared() override { Note("OnAppeared"); }
  void OnDisappeared() override { Note("OnDisappeared"); }
  void OnTransitionCompleted() override { Note("OnTransitionCompleted"); }
  void OnScreenCreated() override {
    ++createdCount;
    Note("Created");
  }
};

// The screens need distinct types because the manager's template calls look them up by type and
// its messages print the class name.
class HomeScreen : public TestScreen {};
class ShopScreen : public TestScreen {};
class SettingsScreen : public TestScreen {};
class PopupA : public TestScreen {};
class PopupB : public TestScreen {};
// Never added to the scene by the fixture, so looking it up by type must fail.
class MissingScreen : public TestScreen {};

class RecordingAnalytics : public Tamsel::IAnalyticsService {
 public:
  using Tamsel::IAnalyticsService::LogEvent;
  // Filled by both overloads in the order of the calls.
  std::vector<std::pair<std::string, EventParameters>> events;
  bool ManagerExists() const override { return true; }
  void InstallFirebase() override {}
  void LogEvent(std::string_view name, const EventParameters& parameters) override {
    events.emplace_back(std::string(name), parameters);
  }
  // The number is kept as text with six decimals, so 1.5 is recorded as "1.500000".
  void LogEvent(std::string_view name, std::string_view parameter, float value) override {
    events.emplace_back(std::string(name),
                        EventParameters{{std::string(parameter), std::to_string(value)}});
  }
};

using TestSupport::LogCapture;

// A root canvas holding the screens (all inactive, as authored) and a backdrop, a second canvas
// of content that is not on any screen, and the manager. The first Step starts it on Home.
class ScreenFixture : public testing::Test {
 protected:
  ScreenFixture()
      : canvasObject(scene.CreateGameObject("Canvas")),
        home(AddScreen<HomeScreen>("Home")),
        shop(AddScreen<ShopScreen>("Shop")),
        settings(AddScreen<SettingsScreen>("Settings")),
        popupA(AddScreen<PopupA>("PopupA")),
        popupB(AddScreen<PopupB>("PopupB")) {
    canvasObject.AddComponent<Engine::Canvas>();
    raycaster = &canvasObject.AddComponent<Engine::GraphicRaycaster>();
    Engine::GameObject& backdropObject = scene.CreateGameObject("Backdrop", canvasObject);
    backdropObject.AddComponent<Engine::RectTransform>();
    backdrop = &backdropObject.AddComponent<Tamsel::DialogBackgroundHandler>();
    // Starts inactive, like the screens, so a test sees it active only after the manager has shown
    // it.
    backdropObject.SetActive(false);

    Engine::GameObject& hud = scene.CreateGameObject("Hud");
    hud.AddComponent<Engine::Canvas>();
    hudRaycaster = &hud.AddComponent<Engine::GraphicRaycaster>();
    auto& hudRect = hud.AddComponent<Engine::RectTransform>();

    Engine::GameObject& managerObject = scene.CreateGameObject("ScreenManager");
    manager = &managerObject.AddComponent<Tamsel::ScreenManager>();
    // The fields are set before any Step, because the first one starts the manager and shows
    // mainScreen.
    manager->mainScreen = &home;
    manager->dialogBackgroundHandler = backdrop;
    manager->contentNotOnScreens = {&hudRect};
    manager->analytics = analytics;
  }
  void SetUp() override {
    Engine::Time::Reset();
    Engine::InputFeed::Reset();
    // The hook holds this, so TearDown has to replace it before the fixture is destroyed. Time,
    // input and hooks are static state, and are therefore reset on both sides of a test.
    Engine::Application::SetHooks({.moveToBackground = [this] { ++movedToBackground; }});
  }
  void TearDown() override {
    Engine::Application::SetHooks({});
    Engine::InputFeed::Reset();
    Engine::Time::Reset();
  }

  template <class T>
  T& AddScreen(const std::string& name) {
    Engine::GameObject& object = scene.CreateGameObject(name, canvasObject);
    object.AddComponent<Engine::RectTransform>();
    T& screen = object.AddComponent<T>();
    screen.journal = &journal;
    object.SetActive(false);
    return screen;
  }

  // Input fed before the call is seen by the step, as the feed moves to its next frame only
  // afterwards.
  void Frame(float dt = 1.0f / 60) {
    scene.Step(dt);
    Engine::InputFeed::BeginFrame();
  }
  void Frames(float seconds, float dt = 0.05f) {
    // Adding 0.5 rounds to the nearest count: a quotient such as 2.9999 for 0.15 / 0.05 would
    // otherwise be cut to two frames.
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i) Frame(dt);
  }
  // Ends every transition under way, as the screens' animations would.
  void FinishTransitions() {
    for (TestScreen* s : std::vector<TestScreen*>{&home, &shop, &settings, &popupA, &popupB})
      s->FinishTransition();
  }
  // Starts the scene on Home and lets its show finish.
  void Started() {
    Frame();
    FinishTransitions();
    // Drops the entries of Home's first show, so tests compare only what they cause themselves.
    journal.clear();
  }
  // Keeps the order of backstack(), bottom first, and leaves out the displayed screen.
  std::vector<std::string> StackNames() const {
    std::vector<std::string> names;
    for (const auto& info : manager->backstack()) names.push_back(info.screen->gameObject().name);
    return names;
  }
  std::string Displayed() const {
    return manager->displayedScreen() ? manager->displayedScreen()->gameObject().name : "none";
  }

  // The order of these members matters: scene, journal and canvasObject come before the screens
  // because AddScreen uses all three while the screens are being initialised.
  Engine::Scene scene;
  std::vector<std::string> journal;
  Engine::GameObject& canvasObject;
  HomeScreen& home;
  ShopScreen& shop;
  SettingsScreen& settings;
  PopupA& popupA;
  PopupB& popupB;
  Engine::GraphicRaycaster* raycaster = nullptr;
  Engine::GraphicRaycaster* hudRaycaster = nullptr;
  Tamsel::DialogBackgroundHandler* backdrop = nullptr;
  Tamsel::ScreenManager* manager = nullptr;
  std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
  int movedToBackground = 0;
};

}  // namespace ScreenTests
