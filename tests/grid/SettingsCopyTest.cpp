// A copied component (an instantiated object) keeps every authored setting of the original.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/layout/CustomCanvasScaler.h"
#include "app/services/IAnalyticsService.h"
#include "app/services/IRatingService.h"
#include "app/services/ServiceSlots.h"
#include "app/startup/BaseApp.h"
#include "game/grid/WordGrid.h"
#include "game/input/GestureHandler.h"
#include "game/screen/FirstPuzzleHint.h"
#include "game/screen/PanelLanguages.h"
#include "game/wordlist/WordList.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Text.h"
#include "services/rating/RateDialogHelper.h"

namespace {

// Adds a C to an inactive object, lets `set` move its settings off their defaults and returns
// the component of an instantiated copy (neither object wakes).
template <class C, class Set>
const C& CopyOf(Engine::Scene& scene, Set set) {
  // The object is switched off before AddComponent runs. On an active object the component could
  // wake before `set` has filled in its settings, and the copy would then be taken from a
  // component already at work.
  Engine::GameObject& original = scene.CreateGameObject("Original");
  original.SetActive(false);
  set(original.AddComponent<C>());
  // The reference points into the instantiated object, so callers may use it only while `scene`
  // lives. The dereference relies on the copy carrying a C.
  return *scene.Instantiate(original).GetComponent<C>();
}

// The buttons share the name "Button", so the checks tell them apart by address.
Engine::Button* NewButton(Engine::Scene& scene) {
  return &scene.CreateGameObject("Button").AddComponent<Engine::Button>();
}

// The buttons and the backdrop stand outside the copied object. The copy must therefore hold the
// very same pointers as the original, not pointers to new objects.
void CheckPanelLanguages(Engine::Scene& scene) {
  std::vector<Engine::Button*> buttons;
  // One button for each of the eight languages, plus the close button at index 8.
  for (int i = 0; i < 9; ++i) buttons.push_back(NewButton(scene));
  Engine::GameObject& backdrop = scene.CreateGameObject("Backdrop");
  const auto analytics = std::make_shared<Tamsel::NoAnalyticsService>();
  const auto rating = std::make_shared<Tamsel::NoRatingService>();
  // Capturing by reference is enough, because CopyOf runs the lambda before it returns.
  const auto& copy = CopyOf<PanelLanguages>(scene, [&](PanelLanguages& panel) {
    panel.slideDuration = 1.25f;
    panel.slideEaseType = Engine::Ease::InBack;
    panel.buttonEN = buttons[0];
    panel.buttonFR = buttons[1];
    panel.buttonDE = buttons[2];
    panel.buttonIT = buttons[3];
    panel.buttonES = buttons[4];
    panel.buttonPT = buttons[5];
    panel.buttonNL = buttons[6];
    panel.buttonPL = buttons[7];
    panel.buttonClose = buttons[8];
    panel.backdrop = &backdrop;
    panel.services.analytics = analytics;
    panel.services.rating = rating;
  });
  EXPECT_EQ(copy.slideDuration, 1.25f);
  EXPECT_EQ(copy.slideEaseType, Engine::Ease::InBack);
  // Listed in the order of the assignments above, so swapped fields fail as well as lost ones:
  // with FR and DE exchanged, position 1 would hold buttons[2] instead of buttons[1].
  const std::vector<Engine::Button*> copied{copy.buttonEN, copy.buttonFR, copy.buttonDE,
                                            copy.buttonIT, copy.buttonES, copy.buttonPT,
                                            copy.buttonNL, copy.buttonPL, copy.buttonClose};
  EXPECT_EQ(copied, buttons);
  EXPECT_EQ(copy.backdrop, &backdrop);
  // Comparing shared pointers checks identity: the copy has to use the same service instance, not
  // an equal one of its own.
  EXPECT_EQ(copy.services.analytics, analytics);
  EXPECT_EQ(copy.services.rating, rating);
}

void CheckFirstPuzzleHint(Engine::Scene& scene) {
  Engine::GameObject& gridObject = scene.CreateGameObject("Grid");
  // Only the address of the grid matters here, so its object is inactive before the component is
  // added.
  gridObject.SetActive(false);
  auto& grid = gridObject.AddComponent<WordGrid>();
  Engine::GameObject& pill = scene.CreateGameObject("Pill");
  auto& label = scene.CreateGameObject("Label").AddComponent<Engine::Text>();
  const auto& copy = CopyOf<FirstPuzzleHint>(scene, [&](FirstPuzzleHint& hint) {
    hint.wordGrid = &grid;
    hint.pill = &pill;
    hint.label = &label;
    // The three numbers differ from one another, so a copy that mixes up the fields fails too.
    hint.padding = 20;
    hint.screenMargin = 15;
    hint.minFontSize = 7;
  });
  EXPECT_EQ(copy.wordGrid, &grid);
  EXPECT_EQ(copy.pill, &pill);
  EXPECT_EQ(copy.label, &label);
  EXPECT_EQ(copy.padding, 20);
  EXPECT_EQ(copy.screenMargin, 15);
  EXPECT_EQ(copy.minFontSize, 7);
}

// Besides plain values this covers nested structs (the identifiers and the services), whose
// members must reach the copy one by one.
void CheckBaseApp(Engine::Scene& scene) {
  const auto slots = std::make_shared<Tamsel::ServiceSlots>();
  const auto analytics = std::make_shared<Tamsel::NoAnalyticsService>();
  const auto& copy = CopyOf<Tamsel::BaseApp>(scene, [&](Tamsel::BaseApp& app) {
    app.frameRate = 30;
    app.appIdentifier.googlePlay = "words.play";
    app.appIdentifier.amazon = "words.amazon";
    app.supportEmail = "help@words.test";
    app.supportAppName = "Words";
    app.analyticsNetwork = Tamsel::AnalyticsNetwork::EngineAnalytics;
    app.remoteConfigNetwork = Tamsel::RemoteConfigNetwork::QXServer;
    app.localizationSource = Tamsel::LocalizationSource::ExternalPackageB;
    app.CMPProvider = Tamsel::CMPProvider::Google;
    app.QXRemoteSettingsAppId.googlePlay = "remote-id";
    app.makerWebsite = "https://words.test";
    app.services.slots = slots;
    app.services.analytics = analytics;
  });
  // None of these checks starts the app: the copied object is inactive, and the settings are read
  // straight from its fields.
  EXPECT_EQ(copy.frameRate, 30);
  EXPECT_EQ(copy.appIdentifier.googlePlay, "words.play");
  EXPECT_EQ(copy.appIdentifier.amazon, "words.amazon");
  EXPECT_EQ(copy.supportEmail, "help@words.test");
  EXPECT_EQ(copy.supportAppName, "Words");
  EXPECT_EQ(copy.analyticsNetwork, Tamsel::AnalyticsNetwork::EngineAnalytics);
  EXPECT_EQ(copy.remoteConfigNetwork, Tamsel::RemoteConfigNetwork::QXServer);
  EXPECT_EQ(copy.localizationSource, Tamsel::LocalizationSource::ExternalPackageB);
  EXPECT_EQ(copy.CMPProvider, Tamsel::CMPProvider::Google);
  EXPECT_EQ(copy.QXRemoteSettingsAppId.googlePlay, "remote-id");
  EXPECT_EQ(copy.makerWebsite, "https://words.test");
  EXPECT_EQ(copy.services.slots, slots);
  EXPECT_EQ(copy.services.analytics, analytics);
}

void CheckRateDialogHelper(Engine::Scene& scene) {
  const auto slots = std::make_shared<Tamsel::ServiceSlots>();
  // The string is held by a shared pointer that the openUrl lambda captures by value. A copy of
  // that lambda therefore writes to the same string, which the test can read afterwards.
  const auto opened = std::make_shared<std::string>();
  const auto& copy =
      CopyOf<Tamsel::Utils::RateDialogHelper>(scene, [&](Tamsel::Utils::RateDialogHelper& h) {
        h.settings.showAtLaunches = {3, 9};
        h.settings.minSecondsInterval = 77;
        h.googlePlaySettings.useGooglePlayInAppReview = true;
        h.googlePlaySettings.settings.maxSessionDisplays = 4;
        h.iOSSettings.useAppleStoreKitPopup = true;
        h.storeIdentifier = "words.store";
        // The clock and the interstitial time return constants, so calling the copied functions
        // shows whether the right one arrived in each field.
        h.unixNow = [] { return std::int64_t{1234}; };
        h.lastInterstitialTime = [] { return std::optional<double>(5.5); };
        h.openUrl = [opened](const std::string& url) { *opened = url; };
        h.slots = slots;
      });
  EXPECT_EQ(copy.settings.showAtLaunches, (std::vector<std::int32_t>{3, 9}));
  EXPECT_EQ(copy.settings.minSecondsInterval, 77);
  EXPECT_TRUE(copy.googlePlaySettings.useGooglePlayInAppReview);
  EXPECT_EQ(copy.googlePlaySettings.settings.maxSessionDisplays, 4);
  EXPECT_TRUE(copy.iOSSettings.useAppleStoreKitPopup);
  EXPECT_EQ(copy.storeIdentifier, "words.store");
  // Calling an empty std::function throws, so each one is asserted before it is called. A failed
  // ASSERT leaves just this helper, which has to return void for that, and the remaining
  // components are still checked.
  ASSERT_TRUE(copy.unixNow);
  EXPECT_EQ(copy.unixNow(), 1234);
  ASSERT_TRUE(copy.lastInterstitialTime);
  EXPECT_EQ(copy.lastInterstitialTime(), std::optional<double>(5.5));
  ASSERT_TRUE(copy.openUrl);
  // Calling through the copy proves that the function kept its captured state, which a mere
  // non-empty check would not show.
  copy.openUrl("market://copy");
  EXPECT_EQ(*opened, "market://copy");
  EXPECT_EQ(copy.slots, slots);
}

void CheckCustomCanvasScaler(Engine::Scene& scene) {
  using Scaler = Tamsel::Utils::CustomCanvasScaler;
  // Each setting is a pair of overloads with one name: with an argument it stores the value,
  // without one it reads it back.
  const auto& copy = CopyOf<Scaler>(scene, [](Scaler& scaler) {
    scaler.uiScaleMode(Scaler::ScaleMode::ScaleWithScreenSize);
    scaler.referencePixelsPerUnit(50);
    scaler.maxScaleFactor(3);
    scaler.scaleFactor(2);
    scaler.referenceResolution({1080, 1920});
    scaler.screenMatchMode(Scaler::ScreenMatchMode::Expand);
    // 0.5 and 0.75 have exact binary forms, so the checks below can compare floats with EXPECT_EQ
    // instead of a tolerance.
    scaler.matchWidthOrHeight(0.5f);
    scaler.MaxVScreenRatio(0.75f);
    scaler.MinDipWidth(360);
    scaler.physicalUnit(Scaler::Unit::Inches);
    scaler.fallbackScreenDPI(160);
    scaler.defaultSpriteDPI(72);
    scaler.dynamicPixelsPerUnit(4);
  });
  EXPECT_EQ(copy.uiScaleMode(), Scaler::ScaleMode::ScaleWithScreenSize);
  EXPECT_EQ(copy.referencePixelsPerUnit(), 50);
  EXPECT_EQ(copy.maxScaleFactor(), 3);
  EXPECT_EQ(copy.scaleFactor(), 2);
  EXPECT_EQ(copy.referenceResolution().x, 1080);
  EXPECT_EQ(copy.referenceResolution().y, 1920);
  EXPECT_EQ(copy.screenMatchMode(), Scaler::ScreenMatchMode::Expand);
  EXPECT_EQ(copy.matchWidthOrHeight(), 0.5f);
  EXPECT_EQ(copy.MaxVScreenRatio(), 0.75f);
  EXPECT_EQ(copy.MinDipWidth(), 360);
  EXPECT_EQ(copy.physicalUnit(), Scaler::Unit::Inches);
  EXPECT_EQ(copy.fallbackScreenDPI(), 160);
  EXPECT_EQ(copy.defaultSpriteDPI(), 72);
  EXPECT_EQ(copy.dynamicPixelsPerUnit(), 4);
}

// Every component whose copy takes one Settings value: each setting moved off its default must
// reach the copy, so a field left out of the struct (and so of the copy) fails here.
TEST(SettingsCopy, AnInstantiatedComponentKeepsEverySetting) {
  // To cover another component, write a Check function with this signature and add a row; the name
  // is there for the failure message.
  const struct {
    const char* component;
    void (*check)(Engine::Scene&);
  } cases[] = {
      {"PanelLanguages", CheckPanelLanguages},
      {"FirstPuzzleHint", CheckFirstPuzzleHint},
      {"BaseApp", CheckBaseApp},
      {"RateDialogHelper", CheckRateDialogHelper},
      {"CustomCanvasScaler", CheckCustomCanvasScaler},
  };
  for (const auto& c : cases) {
    // The cases share one test body, so without the trace a failure inside a helper would not tell
    // which component was being checked.
    SCOPED_TRACE(c.component);
    // A new scene for each case keeps one component's objects out of the next check. It outlives
    // the references the helper takes, since it is destroyed at the end of the pass.
    Engine::Scene scene;
    c.check(scene);
  }
}

TEST(SettingsCopy, AnInstantiatedWordListKeepsItsFittingSettings) {
  Engine::Scene scene;
  Engine::GameObject& original = scene.CreateGameObject("List");
  original.SetActive(false);
  Engine::GameObject& column = scene.CreateGameObject("Column");
  auto& list = original.AddComponent<WordList>();
  // The column is an object of its own beside the list, so the copy is expected to name the same
  // transform.
  list.lists = {&column.transform()};
  list.fitToView = true;
  list.maxFontSize = 30;
  list.minFontSize = 9;
  list.contentPadding = 3;
  // The numeric settings, from maxFontSize to wheelStep, hold six different values, so a value
  // that lands in the wrong field shows up.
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
  // The two flags get opposite values, so a copy that exchanges them fails both checks.
  handler.allowClicks = false;
  handler.preventMouseDownOverUI = true;
  const auto& copy = *scene.Instantiate(original).GetComponent<Tamsel::Utils::GestureHandler>();
  EXPECT_EQ(copy.dipDragThreshold, 30);
  EXPECT_FALSE(copy.allowClicks);
  EXPECT_TRUE(copy.preventMouseDownOverUI);
}

}  // namespace
