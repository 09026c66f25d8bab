// The game with its ads manager and test ads, headless: banner room, layout, interstitial between
// puzzles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "app/services/AppServices.h"
#include "app/startup/BaseApp.h"
#include "app/startup/FrameTimer.h"
#include "game/ads/AppAdsManager.h"
#include "game/ads/BannerRoomFitter.h"
#include "game/grid/WordGrid.h"
#include "game/scene/SceneConfig.h"
#include "game/scene/StartupScene.h"
#include "game/screen/GameCanvas.h"
#include "game/screen/GameOverCanvas.h"
#include "persistence/prefs/STWPrefs.h"
#include "platform/KeyValueStore.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/system/Application.h"
#include "puzzle/WSPuzzle.h"
#include "services/ads/sdk/AdSdkStandIn.h"
#include "services/consent/QXPrivacyManager.h"
#include "services/usage/TSLData.h"
#include "tests/game/GameTestScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using Tamsel::Ads::Sdk::StandInOptions;

namespace {

// Where the frames go: LG_SCREENSHOT_DIR when set, else the test's own folder.
std::string ShotPath(const TestSupport::TempDir& dir, const std::string& name) {
  // A variable that is set but empty counts as unset; otherwise the path would begin with "/" and
  // point at the file system's root.
  if (const char* out = std::getenv("LG_SCREENSHOT_DIR"); out && *out)
    return std::string(out) + "/" + name;
  return dir / name;
}

GameTest::Options AdsOn(int width, int height, float dpi) {
  GameTest::Options options;
  options.width = width;
  options.height = height;
  options.dpi = dpi;
  options.ads = true;
  return options;
}

// Searches only objects that carry a Canvas, so a name on any other object is not found. The
// result is null when nothing matches, and the last match when several canvases share the name.
Engine::GameObject* FindObject(Engine::Scene& scene, const std::string& name) {
  Engine::GameObject* found = nullptr;
  for (Engine::Canvas* canvas : scene.FindObjectsOfType<Engine::Canvas>(false))
    if (canvas->gameObject().name == name) found = &canvas->gameObject();
  return found;
}

// The lowest edge of the grid's cells in screen pixels (y up).
float GridBottom(GameTest::GameScene& game) {
  const int h = game.objects.wordGrid->puzzle()->Height();
  float lowest = 1e9f;
  // Cells of a row share one height, so column 0 is enough. Taking the minimum avoids relying on
  // whether row 0 is at the top or the bottom.
  for (int y = 0; y < h; ++y) lowest = std::min(lowest, game.ScreenOfCell(0, y).y);
  // ScreenOfCell gives centres, so half a cell is taken off to reach the edge: a lowest centre at
  // 200 with rows 40 apart gives 180. The distance comes from rows 0 and 1, so the puzzle needs at
  // least two rows.
  const float cell = std::abs(game.ScreenOfCell(0, 1).y - game.ScreenOfCell(0, 0).y);
  return lowest - cell / 2;
}

// The parameters are screen width, height, dpi and the banner height expected in pixels.
class AdsLayout : public ::testing::TestWithParam<std::tuple<int, int, float, float>> {
 protected:
  void SetUp() override { StandInOptions::loadDelayMs = 0; }
  void TearDown() override { StandInOptions::loadDelayMs = 300; }
};

}  // namespace

// The banner strip sits in its room below the word list; the grid never runs under either.
TEST_P(AdsLayout, TheGridAndTheWordListStayAboveTheBanner) {
  const auto [width, height, dpi, bannerPixels] = GetParam();
  TestSupport::TempDir dir{"lg-ads-game"};
  GameTest::GameScene game(dir.Path(), AdsOn(width, height, dpi));
  ASSERT_TRUE(game.WaitForPuzzle());
  ASSERT_TRUE(
      game.StepUntil([&] { return FindObject(game.scene(), "TestBanner") != nullptr; }, 300));
  // The strip's canvas can appear before the layout has reacted to it, so a few more frames run
  // before anything is measured.
  game.Step(5);
  auto* ads = Tamsel::Ads::AdsManager::Instance();
  ASSERT_NE(ads, nullptr);
  EXPECT_FLOAT_EQ(ads->CurrentPlaceholderHeight(), bannerPixels);
  const Engine::Camera& camera = *game.objects.camera;
  // The game camera's view starts where the banner ends, so the two cannot overlap.
  EXPECT_FLOAT_EQ(camera.pixelRect().y, bannerPixels);
  // Panel positions and heights are in canvas units, while the banner, the camera and the grid are
  // measured in pixels; this factor converts the former.
  const float scale = game.objects.wordGrid->gameObject()
                          .scene()
                          .FindObjectOfType<Engine::Canvas>(false)
                          ->effectiveScaleFactor();
  const Engine::RectTransform* panel = game.objects.gameCanvas->bottomPanel;
  const float panelBottom = panel->anchoredPosition->y * scale;
  const float panelTop = panelBottom + panel->rect().height * scale;
  EXPECT_NEAR(panelBottom, bannerPixels, 0.5f);
  // One pixel of slack is left for rounding between the scaled panel and the projected grid.
  EXPECT_GE(GridBottom(game), panelTop - 1) << "the grid stays above the word list";
  ASSERT_TRUE(
      game.backend().SavePng(ShotPath(dir, "ads-banner-" + std::to_string(width) + ".png")));
  // The strip's colour below its centred label, just above the screen's bottom edge.
  const Engine::Color32 strip = SceneConfig::TestBannerBackground.ToColor32();
  // Rows of the saved frame count from the top, unlike the screen coordinates above: for a height
  // of 800 this reads row 797. Column 1 keeps clear of the centred label.
  const Engine::Color32 pixel = game.backend().Pixel(1, height - 3);
  EXPECT_NEAR(pixel.r, strip.r, 3);
  EXPECT_NEAR(pixel.g, strip.g, 3);
  EXPECT_NEAR(pixel.b, strip.b, 3);
}

// 480 pixels at 160 dpi are 480 DIP with one pixel each, so the 50 DIP banner takes 50 pixels.
// 1080 pixels at 480 dpi are 360 DIP with three pixels each, so the same banner takes 150.
INSTANTIATE_TEST_SUITE_P(Screens, AdsLayout,
                         ::testing::Values(std::make_tuple(480, 800, 160.0f, 50.0f),
                                           std::make_tuple(1080, 1920, 480.0f, 150.0f)));

TEST(AdsGame, NoAdsRegistersNoAdsServiceAndTheFillOptionReachesTheStandIns) {
  GameOptions off;
  off.adsEnabled = false;
  EXPECT_FALSE(StartupServices(off).adNetworks->ProvidesBinder(Tamsel::Ads::AdNetwork::Admob));
  // The ads service is still present with ads off, as a NoAdsService, so callers are not handed a
  // null pointer.
  EXPECT_NE(dynamic_cast<Tamsel::NoAdsService*>(StartupServices(off).ads.get()), nullptr);
  GameOptions fail;
  fail.adsTestFill = Tamsel::Ads::Sdk::FillMode::Fail;
  EXPECT_TRUE(StartupServices(fail).adNetworks->ProvidesBinder(Tamsel::Ads::AdNetwork::Admob));
  EXPECT_EQ(StandInOptions::fill.load(), Tamsel::Ads::Sdk::FillMode::Fail);
  EXPECT_TRUE(StartupServices(GameOptions{})
                  .adNetworks->ProvidesBinder(Tamsel::Ads::AdNetwork::IronSource));
  EXPECT_EQ(StandInOptions::fill.load(), Tamsel::Ads::Sdk::FillMode::Ok);
}

// The engine preferences as a map, for one test.
class MemoryStore final : public Engine::IKeyValueStore {
 public:
  std::map<std::string, std::string> values;
  bool HasKey(const std::string& key) const override { return values.count(key) > 0; }
  // A missing key gives std::nullopt, which keeps it distinct from a key stored with an empty
  // value.
  std::optional<std::string> GetString(const std::string& key) const override {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
  void DeleteKey(const std::string& key) override { values.erase(key); }
  // Nothing to write out: the map is the only storage.
  void Save() override {}
};

TEST(AdsGame, AStoredSettingTurnsEveryPlacementOff) {
  TestSupport::LogCapture log;
  MemoryStore store;
  // The store is installed globally by address although it lives in this test, so it has to be
  // taken out again before the test returns.
  Engine::SetKeyValueStore(&store);
  struct Case {
    const char* stored;
    // Only a stored "0" turns ads off; a missing preference leaves them on, just as "1" does.
    bool ads;
  } cases[] = {{nullptr, true}, {"1", true}, {"0", false}};
  for (const auto& c : cases) {
    // Clears the previous case's value, so that the case without one really starts from an empty
    // store.
    store.values.clear();
    if (c.stored) store.values[std::string(SceneSettings::AdsEnabledKey)] = c.stored;
    EXPECT_EQ(
        StartupServices(GameOptions{}).adNetworks->ProvidesBinder(Tamsel::Ads::AdNetwork::Admob),
        c.ads)
        << (c.stored ? c.stored : "none");
  }
  Engine::SetKeyValueStore(nullptr);
  // The three cases together must give exactly one line, so the cases with ads on write none.
  EXPECT_EQ(log.Count(Engine::LogType::Log, "Ads off: the stored preference \"ads_enabled\" is 0"),
            1);
  // Runs after the store has been removed, so the reason logged can only come from the option and
  // not from the stored preference.
  GameOptions off;
  off.adsEnabled = false;
  StartupServices(off);
  EXPECT_EQ(log.Count(Engine::LogType::Log, "Ads off: --no-ads"), 1);
}

// A screen too narrow for banners keeps no room; widened, the banner comes and the layout moves up.
TEST(AdsGame, TheBannerRoomChangingMovesTheLayout) {
  StandInOptions::loadDelayMs = 0;
  TestSupport::TempDir dir{"lg-ads-game"};
  GameTest::GameScene game(dir.Path(), AdsOn(300, 800, 160));
  ASSERT_TRUE(game.WaitForPuzzle());
  // No banner is expected at 300 DIP, so there is no event to wait for and a fixed number of
  // frames is run instead.
  game.Step(10);
  const Engine::RectTransform* panel = game.objects.gameCanvas->bottomPanel;
  EXPECT_FLOAT_EQ(game.objects.camera->pixelRect().y, 0);
  EXPECT_FLOAT_EQ(panel->anchoredPosition->y, 0);
  // Kept from before the resize, so that the check at the end can tell that the grid really moved
  // up and was not already clear of the panel.
  const float narrowBottom = GridBottom(game);
  game.backend().Resize(480, 800);
  ASSERT_TRUE(
      game.StepUntil([&] { return FindObject(game.scene(), "TestBanner") != nullptr; }, 300));
  game.Step(5);
  EXPECT_FLOAT_EQ(game.objects.camera->pixelRect().y, 50);
  EXPECT_FLOAT_EQ(panel->anchoredPosition->y, 50);
  // The pixel room and the panel's height are added without a conversion, since the canvas scale
  // is 1 here: the same 50 is expected of the camera in pixels and of the panel in canvas units.
  const float panelTop = 50 + panel->rect().height;
  EXPECT_GE(GridBottom(game), panelTop - 1);
  EXPECT_GT(GridBottom(game), narrowBottom);
  // The resize only moves the layout; the puzzle in play must go on.
  EXPECT_TRUE(game.Playing());
  StandInOptions::loadDelayMs = 300;
}

// Two puzzles solved, then the policy allows an interstitial between puzzles: a test-ad card that
// takes the game to the background, so nothing of the next puzzle is built, timed or shown
// behind it; closed (by its button or the back key, once its countdown ends) the game resumes
// and the next puzzle comes after the generating panel's hold.
class AdsInterstitial : public ::testing::TestWithParam<bool> {};

TEST_P(AdsInterstitial, TheCardHoldsTheGameInTheBackgroundUntilItIsClosed) {
  const bool closeByBackKey = GetParam();
  StandInOptions::loadDelayMs = 0;
  TestSupport::TempDir dir{"lg-ads-game"};
  int moves = 0;
  // Counts every request to leave the game, so the test can show at the end that the back key went
  // to the card each time. The hook refers to a local variable and is therefore cleared before the
  // test returns.
  Engine::Application::SetHooks({.moveToBackground = [&moves] { ++moves; }});
  GameTest::Options options = AdsOn(480, 800, 160);
  // Lowers the manager's limits so that two solved puzzles and a 5-second wait are enough for an
  // interstitial.
  options.configure = [](GameSceneObjects& objects) {
    auto* ads = objects.gameCanvas->gameObject().scene().FindObjectOfType<AppAdsManager>(true);
    ASSERT_NE(ads, nullptr);
    ads->settings.interstitialDisplayTimes = {5};
    ads->interstitialsMinLifetimePuzzlesSolved = 2;
    ads->interstitialsMinSessionPuzzlesSolved = 2;
  };
  GameTest::GameScene game(dir.Path(), options);
  // Finds words until none is left, lets the game-over screen open, waits out the display time and
  // asks for the next puzzle. That last click is the moment at which an interstitial may be shown.
  auto solveAndStartNext = [&] {
    while (game.FindOneWord()) {
    }
    game.Step(90);
    EXPECT_TRUE(game.objects.gameOverCanvas->gameObject().activeSelf());
    game.Step(400);  // past the 5-second wait in every case
    game.Click(*game.objects.gameOverNewGameButton);
  };
  ASSERT_TRUE(game.WaitForPuzzle());
  solveAndStartNext();
  // The wait is already over at this point, so it is the count of 1 against the required 2 that
  // holds the ad back.
  EXPECT_EQ(Tamsel::Ads::Sdk::ShowingFullscreenAd(), nullptr)
      << "one puzzle solved: no interstitial yet";
  ASSERT_TRUE(game.WaitForPuzzle());
  solveAndStartNext();
  game.Step(2);
  ASSERT_NE(Tamsel::Ads::Sdk::ShowingFullscreenAd(), nullptr)
      << "two solved: the interstitial shows";
  Engine::GameObject* card = FindObject(game.scene(), "TestAdCard");
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(Engine::Time::paused()) << "the card takes the game to the background";
  EXPECT_TRUE(game.objects.generatingPanel->activeInHierarchy());
  // Game time at the moment the card took over; it serves both to show that the clock stands still
  // and to measure the hold after the card is closed.
  const float frozen = Engine::Time::time();
  ASSERT_TRUE(game.backend().SavePng(ShotPath(dir, "ads-interstitial.png")));
  Engine::Button* close = card->GetComponentInChildren<Engine::Button>();
  ASSERT_NE(close, nullptr);
  EXPECT_FALSE(close->interactable()) << "the close button waits for its countdown";
  // An early back key must neither close the card nor fall through to the game, where it could
  // send the application to the background.
  game.PressBackKey();
  EXPECT_NE(FindObject(game.scene(), "TestAdCard"), nullptr) << "the countdown is not over";

  // Well past the manager's 3-s safety delivery: on the standing frame clock it has not come.
  game.Step(300);
  // The countdown has ended although Time::time() has not moved, so it must not be driven by the
  // paused game clock; otherwise the card could never be closed.
  EXPECT_TRUE(close->interactable());
  EXPECT_FLOAT_EQ(Engine::Time::time(), frozen);
  EXPECT_FALSE(game.objects.gameCanvas->isGeneratingPuzzle()) << "no build behind the card";
  // Neither the end of the countdown nor the passing frames close the ad; it takes the player's
  // action.
  EXPECT_NE(Tamsel::Ads::Sdk::ShowingFullscreenAd(), nullptr) << "the ad waits for Close";
  if (closeByBackKey)
    game.PressBackKey();
  else
    game.Click(*close);
  game.Step(2);
  EXPECT_EQ(Tamsel::Ads::Sdk::ShowingFullscreenAd(), nullptr);
  EXPECT_EQ(FindObject(game.scene(), "TestAdCard"), nullptr);
  EXPECT_FALSE(Engine::Time::paused());
  ASSERT_TRUE(game.WaitForPuzzle());
  // The clock resumes from the frozen value, so the difference holds only game time after the card
  // was closed, however long the card was open. The 0.1 allows for the length of a frame.
  EXPECT_GE(Engine::Time::time() - frozen, SceneSettings::MinGenerationTimeAfterInterstitial - 0.1f)
      << "the generating panel is held after the interstitial";
  // A larger value would mean that the card or the generating panel had been counted into the
  // player's time.
  EXPECT_LT(game.objects.wordGrid->timer()->elapsedTime, 0.1f)
      << "the new puzzle's clock starts when it shows";
  // The one interstitial is counted once, with no second count from its dismissal or the safety
  // delivery.
  EXPECT_EQ(Tamsel::Ads::AdsManager::Instance()->SessionData().InterstitialsDisplayed, 1);
  EXPECT_EQ(moves, 0) << "no back key sent the game to the background";
  Engine::Application::SetHooks({});
  StandInOptions::loadDelayMs = 300;
}

// Names the two runs after the way of closing, so a failing one can be told from the test's name
// instead of an index.
INSTANTIATE_TEST_SUITE_P(ClosedBy, AdsInterstitial, ::testing::Values(false, true),
                         [](const auto& test) { return test.param ? "BackKey" : "Button"; });

// A player under the privacy regime with no consent platform: the interstitial comes from the
// alternative network, whose application key the scene authors, and nothing is reported.
TEST(AdsGame, UnderTheRegimeWithoutAConsentPlatformTheInterstitialComesFromTheAlternative) {
  StandInOptions::loadDelayMs = 0;
  TestSupport::LogCapture log;
  TestSupport::TempDir dir{"lg-ads-game"};
  GameTest::Options options = AdsOn(480, 800, 160);
  options.configure = [](GameSceneObjects& objects) {
    Engine::Scene& scene = objects.gameCanvas->gameObject().scene();
    // Without a provider no consent can be collected, and it is this together with the regime
    // status below that rules out the usual network.
    scene.FindObjectOfType<Tamsel::BaseApp>(true)->CMPProvider = Tamsel::CMPProvider::None;
    // A fresh status under the regime, as a fetch of an earlier run left it.
    Tamsel::Stowen::STWPrefs privacy(Tamsel::QXPrivacyManager::StoreIdentifier,
                                     Tamsel::Stowen::STWPrefs::Settings::ServiceStore());
    // Dated with the current time so that the stored status counts as fresh; an old date could
    // lead to another fetch in place of the value written here.
    privacy.Set<std::int64_t>(Tamsel::QXPrivacyManager::FetchDateKey,
                              Engine::Application::UnixSecondsNow());
    privacy.Set<std::string>(Tamsel::QXPrivacyManager::StatusKey,
                             R"({"gdpr": true, "country": "DE", "region": ""})");
    privacy.Save();
    auto* ads = scene.FindObjectOfType<AppAdsManager>(true);
    ASSERT_NE(ads, nullptr);
    ads->settings.interstitialDisplayTimes = {5};
    // One solved puzzle is enough here, since this test is about which network serves the ad and
    // not about when it is due.
    ads->interstitialsMinLifetimePuzzlesSolved = 1;
    ads->interstitialsMinSessionPuzzlesSolved = 1;
  };
  GameTest::GameScene game(dir.Path(), options);
  ASSERT_TRUE(game.WaitForPuzzle());
  while (game.FindOneWord()) {
  }
  game.Step(400);
  game.Click(*game.objects.gameOverNewGameButton);
  game.Step(2);
  const auto ad = Tamsel::Ads::Sdk::ShowingFullscreenAd();
  ASSERT_NE(ad, nullptr) << "the interstitial shows";
  // The unit id shows which network the ad came from; seeing just any card would not prove that
  // the alternative was used.
  EXPECT_EQ(ad->unitId(), SceneConfig::IronSourceInterstitialUnit);
  Engine::GameObject* card = FindObject(game.scene(), "TestAdCard");
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(game.backend().SavePng(ShotPath(dir, "ads-interstitial-alternative.png")));
  // The close button accepts no click until its countdown has ended, so the frames have to pass
  // first.
  game.Step(200);
  game.Click(*card->GetComponentInChildren<Engine::Button>());
  ASSERT_TRUE(game.WaitForPuzzle());
  // Falling back to the other network is an expected path, so it must not leave an exception in
  // the log.
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 0);
  EXPECT_EQ(
      log.Count(Engine::LogType::Log, "Interstitial shown: INTERSTITIAL_GAMEOVER (IronSource"), 1);
  EXPECT_EQ(log.Count(Engine::LogType::Log, "Interstitial dismissed: INTERSTITIAL_GAMEOVER"), 1);
  StandInOptions::loadDelayMs = 300;
}

namespace {

// The room between the screen's bottom and the game camera's lower edge, in pixels.
float RoomPixels(const GameTest::GameScene& game) {
  // Screen y runs upwards from the bottom edge, so the start of the camera's view is also the
  // height of the room below it.
  return game.objects.camera->pixelRect().y;
}

}  // namespace

// The banner's room follows the window: the leaderboard's 90 DIP at 1920 pixels, the standard
// 50 DIP once narrowed below 728, and back; the word list stays on the room's edge.
TEST(AdsGame, TheBannerRoomFollowsTheWindowWidth) {
  StandInOptions::loadDelayMs = 0;
  TestSupport::TempDir dir{"lg-ads-game"};
  GameTest::GameScene game(dir.Path(), AdsOn(1920, 1080, 160));
  ASSERT_TRUE(game.WaitForPuzzle());
  // The starting width of 1920 DIP is past the leaderboard's limit; waiting for its 90 makes sure
  // that the first resize below begins from a settled layout.
  ASSERT_TRUE(game.StepUntil([&] { return RoomPixels(game) == 90; }, 300));
  const Engine::RectTransform* panel = game.objects.gameCanvas->bottomPanel;
  // Each width lies on the other side of 728 from the one before, beginning with 1920 to 360, so
  // the room has to change at every step and a stale value cannot pass.
  for (const auto& [w, h, room] :
       {std::tuple{360, 560, 50.0f}, {1280, 800, 90.0f}, {700, 600, 50.0f}, {1920, 1080, 90.0f}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    game.backend().Resize(w, h);
    game.Step(3);
    auto* ads = Tamsel::Ads::AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_FLOAT_EQ(ads->CurrentPlaceholderHeight(), room);
    EXPECT_FLOAT_EQ(RoomPixels(game), room);
    // The panel is checked as well as the camera, because the two are moved separately and could
    // drift apart.
    EXPECT_NEAR(panel->anchoredPosition->y, room, 0.5f);
  }
  StandInOptions::loadDelayMs = 300;
}

// A banner that fails or never loads leaves its room in the theme's background with a quiet
// label, never the black of the cleared frame; a loaded banner draws over it.
TEST(AdsGame, TheBannerRoomShowsTheBackgroundWhileNoBannerIsShown) {
  using Tamsel::Ads::Sdk::FillMode;
  // An answer from the ad network and whether a strip is expected for it; in all three cases the
  // room itself must be there.
  struct Case {
    FillMode fill;
    bool stripShown;
  };
  for (const Case& c :
       {Case{FillMode::Fail, false}, Case{FillMode::Never, false}, Case{FillMode::Ok, true}}) {
    SCOPED_TRACE(static_cast<int>(c.fill));
    StandInOptions::loadDelayMs = 0;
    TestSupport::TempDir dir{"lg-ads-game"};
    GameTest::Options options = AdsOn(480, 800, 160);
    // After the start-up's services have set the fill from the options.
    options.configure = [fill = c.fill](GameSceneObjects&) { StandInOptions::fill = fill; };
    GameTest::GameScene game(dir.Path(), options);
    ASSERT_TRUE(game.WaitForPuzzle());
    // The room is kept whatever the network answers, so this wait has to succeed for a failed and
    // a missing banner too.
    ASSERT_TRUE(game.StepUntil([&] { return RoomPixels(game) == 50; }, 300));
    // Only a filled banner has an appearance to wait for. The other two cases run 60 frames, to
    // give a strip that should not be there the time to turn up.
    if (c.stripShown)
      ASSERT_TRUE(
          game.StepUntil([&] { return FindObject(game.scene(), "TestBanner") != nullptr; }, 300));
    else
      game.Step(60);
    EXPECT_EQ(FindObject(game.scene(), "TestBanner") != nullptr, c.stripShown);
    auto* fitter =
        game.objects.gameCanvas->bottomPanel->gameObject().GetComponent<BannerRoomFitter>();
    ASSERT_NE(fitter, nullptr);
    ASSERT_NE(fitter->backdrop(), nullptr);
    // The backdrop stays active under a loaded banner too, so the room is already covered if the
    // strip goes away.
    EXPECT_TRUE(fitter->backdrop()->gameObject().activeInHierarchy());
    EXPECT_EQ(fitter->label()->text.get(), "Advertisement");
    game.Step();
    // Reads row 797 from the top at the left edge, inside the 50-pixel room and away from the
    // label. The colour there tells the strip from the bare backdrop, and a black pixel would mean
    // that nothing had been drawn.
    const Engine::Color32 pixel = game.backend().Pixel(1, 800 - 3);
    const Engine::Color32 expected = c.stripShown
                                         ? SceneConfig::TestBannerBackground.ToColor32()
                                         : game.objects.camera->backgroundColor->ToColor32();
    EXPECT_NEAR(pixel.r, expected.r, 3);
    EXPECT_NEAR(pixel.g, expected.g, 3);
    EXPECT_NEAR(pixel.b, expected.b, 3);
  }
  // The last case already ends on Ok, but setting it here keeps later tests independent of the
  // order of the cases.
  StandInOptions::fill = FillMode::Ok;
  StandInOptions::loadDelayMs = 300;
}
