// The game screen's scene: its views in order, the controller that drives them and the themes.
#include "game/scene/GameScene.h"

#include <cstdint>
#include <string>

#include "app/generation/PuzzleGenerator.h"
#include "app/services/AppServices.h"
#include "app/themes/GameThemeList.h"
#include "game/ads/AdsSceneBuilder.h"
#include "game/ads/BannerRoomFitter.h"
#include "game/grid/WordGrid.h"
#include "game/scene/SceneConfig.h"
#include "game/scene/SceneFactory.h"
#include "game/scene/views/CodeViewBuilders.h"
#include "game/scene/views/ViewBuilders.h"
#include "game/screen/CodeEntryDialog.h"
#include "game/screen/GameCanvas.h"
#include "game/screen/GameLayout.h"
#include "game/screen/GameOverCanvas.h"
#include "game/screen/HintButton.h"
#include "game/screen/KeptGame.h"
#include "game/screen/PanelFitter.h"
#include "game/screen/PanelLanguages.h"
#include "game/screen/PuzzleCodes.h"
#include "game/screen/StatisticsPanel.h"
#include "game/themes/ThemeManager.h"
#include "game/wordlist/WordList.h"
#include "persistence/game_data/DailyRecord.h"
#include "persistence/game_data/DailyStreak.h"
#include "persistence/game_data/DataManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "services/dialogs/NativePopup.h"

using namespace Engine;
using namespace SceneViews;
namespace Config = SceneConfig;

namespace {

// The controller of the game screen, on its canvas, with the views it drives.
GameCanvas& AddController(GameObject& canvasObject, const GridView& grid,
                          const GeneratingPanelView& generating, const TopBarView& topBar,
                          const WordListView& wordList, const SettingsPanelView& settings,
                          const LanguagePanelView& languages, const EndScreenView& endScreen) {
  // The view structs handed in are only bundles of pointers: everything wired here points at
  // components in the scene, so the structs themselves can go out of scope. The grid, end screen
  // canvas, top bar and word list must already be built when this runs, since their pointers are
  // copied or followed straight away.
  GameCanvas& game = canvasObject.AddComponent<GameCanvas>();
  game.increaseLetterSizeAboveDip = Config::IncreaseLetterSizeAboveDip;
  game.letterIncrementEveryDips = Config::LetterIncrementEveryDips;
  game.animSlideDuration = Config::AnimSlideDuration;
  game.animSlideInDelay = Config::AnimSlideInDelay;
  game.animSettingsDuration = Config::AnimSettingsDuration;
  game.fallbackLanguage = std::string(Config::FallbackLanguage);
  // The messages are string_view constants in SceneConfig, so each is copied into a std::string
  // the controller owns.
  game.puzzleUnavailableMessage = std::string(Config::PuzzleUnavailableMessage);
  game.windowTooSmallMessage = std::string(Config::WindowTooSmallMessage);
  game.puzzleBuildFailedMessage = std::string(Config::PuzzleBuildFailedMessage);
  game.wordGrid = grid.grid;
  game.gameOverCanvas = endScreen.canvas;
  game.generatingCanvas = generating.object;
  game.topPanel = topBar.rect;
  game.bottomPanel = wordList.panel;
  game.panelSettings = settings.rect;
  game.settingsDismiss = settings.dismiss;
  game.panelLanguages = languages.panel;
  game.buttonSettingsImage = topBar.settingsImage;
  game.textGenerating = generating.text;
  // The notice sits on the same canvas object as the controller and starts one top bar height (56
  // units) down, so that it does not cover the bar.
  KeptGameNotice& notice = canvasObject.AddComponent<KeptGameNotice>();
  notice.topOffset = Config::TopPanelHeight;
  game.keptGameNotice = &notice;
  // The links run both ways: the controller reaches the grid and the end screen through the fields
  // above, and these two get a pointer back to it. Replacing the controller means setting both
  // sides again.
  grid.grid->gameCanvas = &game;
  endScreen.canvas->gameCanvas = &game;
  // The two bars tell the end screen which room lies between them; its content is centred there.
  endScreen.canvas->barAbove = topBar.rect;
  endScreen.canvas->barBelow = wordList.panel;
  return game;
}

// The listeners capture references to components, never to the view structs, which are locals of
// BuildGameScene and are gone by the time a button is clicked.
void ConnectButtons(GameCanvas& game, const TopBarView& topBar, const SettingsPanelView& settings,
                    const LanguagePanelView& languages, const EndScreenView& endScreen) {
  topBar.settingsButton->onClick.AddListener([&game] { game.ToggleSettings(); });
  settings.dismissButton->onClick.AddListener([&game] {
    // ToggleSettings flips the state, so without this check a press on the dismiss area while the
    // panel is closed would open it.
    if (game.settingsOpen()) game.ToggleSettings();
  });
  settings.newGame->onClick.AddListener([&game] {
    // This button is on the settings panel, which is therefore open when it is clicked, so the
    // toggle closes it before the new game starts.
    game.ToggleSettings();
    game.ButtonNewGame_Click();
  });
  // The panel is left open here, so the fonts can be stepped through with repeated clicks.
  settings.nextFont->onClick.AddListener([&game] { game.UseNextFont(); });
  PanelLanguages& panel = *languages.panel;
  settings.languages->onClick.AddListener([&game, &panel] {
    // The settings panel closes first, so the language panel does not open on top of it.
    game.ToggleSettings();
    panel.Show();
  });
  GameOverCanvas& gameOver = *endScreen.canvas;
  endScreen.newGameButton->onClick.AddListener([&gameOver] { gameOver.NewGame(); });
}

// Hangs `panel` in a holder under the top bar that shrinks it where it would run below the
// floor's lower edge (a small window with a banner).
void FitUnderTopBar(Scene& scene, GameObject& canvas, RectTransform& panel, RectTransform& floor) {
  GameObject& holderObject = scene.CreateGameObject("PanelFit", canvas);
  RectTransform& holder = holderObject.AddComponent<RectTransform>();
  // The anchors stretch the holder over the whole canvas, and the negative top offset then takes
  // the bar's height off. On a canvas 600 units high the holder is 600 - 56 = 544 high.
  holder.anchorMin = {0, 0};
  holder.anchorMax = {1, 1};
  holder.pivot = {0, 1};
  holder.sizeDelta = {0, 0};
  holder.SetOffsetMax({0, -Config::TopPanelHeight});
  panel.transform().SetParent(&holder.transform(), false);
  // The holder already begins below the top bar, so the panel's own vertical offset is cleared, or
  // it would be added to the bar's height. The horizontal offset from the panel's builder is kept.
  panel.anchoredPosition = Vector2{panel.anchoredPosition->x, 0};
  PanelFitter& fitter = holderObject.AddComponent<PanelFitter>();
  fitter.panel = &panel;
  fitter.floor = &floor;
}

// The game's themes and the elements they recolour; the settings panel's button steps them.
ThemeManager& AddThemeManager(Scene& scene, const GridView& grid, const WordListView& wordList,
                              const EndScreenView& endScreen, const SettingsPanelView& settings,
                              bool prefersDarkTheme) {
  GameObject& themeObject = scene.CreateGameObject("GameThemeManager");
  ThemeManager& themes = themeObject.AddComponent<ThemeManager>();
  themes.themes = GameThemeList::Infos();
  // Names, capsule colours and solve time colours are parallel lists with one entry per theme, in
  // the order of All(). A theme index, such as darkThemeIndex below, has to mean the same theme in
  // these lists and in the Infos() list above.
  for (const GameThemeList::Theme& theme : GameThemeList::All()) {
    themes.themeNames.emplace_back(theme.name);
    // This reference is used only within the current pass, because adding the next theme's entry
    // may move the earlier ones.
    std::vector<Engine::Color>& capsules = themes.capsuleColors.emplace_back();
    for (const auto& c : theme.capsules) capsules.emplace_back(c.r, c.g, c.b, c.a);
    themes.solveTimeColors.emplace_back(theme.solveTimeColor);
  }
  themes.prefersDarkTheme = prefersDarkTheme;
  themes.darkThemeIndex = GameThemeList::IndexOf(GameThemeList::DarkThemeName);
  themes.wordListBackground = wordList.background;
  themes.backgroundCamera = grid.camera;
  themes.wordGrid = grid.grid;
  themes.wordList = wordList.list;
  themes.canvasGameOver = endScreen.canvas;
  // The manager is captured by reference, so it has to live as long as the button that steps it.
  settings.nextTheme->onClick.AddListener([&themes] { themes.UseNextTheme(); });
  return themes;
}

// The hint button drives the grid and shows its prompt in the top bar.
HintButton& AddHints(const TopBarView& topBar, WordGrid& grid) {
  // The component is added to the top bar's own object, next to the button and the prompt it works
  // with.
  HintButton& hints = topBar.rect->gameObject().AddComponent<HintButton>();
  hints.button = topBar.hintButton;
  hints.lightPenalty = Config::HintLightPenalty;
  hints.fullPenalty = Config::HintFullPenalty;
  hints.fullHintWindow = Config::HintFullWindow;
  hints.flashDuration = Config::HintFlashDuration;
  hints.flashColor = Config::HintFlashColor;
  hints.wordGrid = &grid;
  hints.prompt = topBar.hintPrompt;
  topBar.hintButton->onClick.AddListener([&hints] { hints.Press(); });
  return hints;
}

// The statistics panel opens from the settings panel and from the end screen.
StatisticsPanel& AddStatistics(Scene& scene, GameCanvas& game, WordGrid& grid,
                               const SettingsPanelView& settings, const EndScreenView& endScreen) {
  // The returned view is a temporary; only the panel component it points to is kept.
  StatisticsPanel& statistics = *BuildStatisticsPanel(scene).panel;
  statistics.wordGrid = &grid;
  // The daily puzzle's streak, from its store, as of the game's UTC date.
  statistics.dailyStreak = [&game] {
    const PuzzleCodes* codes = game.puzzleCodes();
    if (!codes) return DailyStreak{};
    const DailyRecord record = DailyRecord::Load();
    return DailyStreak{record.CurrentStreak(codes->Today()), record.BestStreak()};
  };
  settings.statistics->onClick.AddListener([&game, &statistics] {
    // Opened from settings, the statistics replace that panel; the end screen's button below has
    // no panel to close and must not toggle it.
    game.ToggleSettings();
    statistics.Show();
  });
  endScreen.statisticsButton->onClick.AddListener([&statistics] { statistics.Show(); });
  return statistics;
}

// Puzzle codes and the daily puzzle: the settings panel's line and buttons, the entry dialog and
// the end screen's lines.
CodeSettingsView AddPuzzleCodes(Scene& scene, GameCanvas& game, const SettingsPanelView& settings,
                                const EndScreenView& endScreen, const GameOptions& options) {
  const CodeSettingsView panel = AddCodeSettings(scene, settings);
  const EndCodeLinesView end = AddEndCodeLines(scene, endScreen);
  // The values are matched to the fields of codes by position, so their order here must follow the
  // order of its members.
  game.codes = {&BuildCodeEntryDialog(scene), panel.codeLine, end.title, end.code,
                endScreen.canvas->textTimeUsed};
  game.startPuzzleCode = options.puzzleCode;
  panel.playCode->onClick.AddListener([&game] { game.OpenCodeEntry(); });
  panel.daily->onClick.AddListener([&game] { game.PlayDailyPuzzle(); });
  return panel;
}

}  // namespace

// The build order matters: first the views, then the controller that points at them, then hints,
// statistics, codes and themes, which hook into the views and in part the controller, and last the
// layout and services. A new part has to come after everything whose pointers it takes.
GameSceneObjects BuildGameScene(Scene& scene, const Tamsel::AppServices& registry,
                                const GameOptions& options) {
  Tamsel::NativePopup::SetPresenter(Config::PopupPresenter);
  // A scene without a DataManager is accepted: the fonts and history size are then just not set.
  if (DataManager* data = scene.FindObjectOfType<DataManager>(true)) {
    data->fonts.assign(Config::LetterFonts.begin(), Config::LetterFonts.end());
    data->ScoreHistoryMaxSize = static_cast<std::int32_t>(Config::ScoreHistoryMaxSize);
  }

  const GridView grid = BuildGridView(scene);
  const GameServices services(registry);
  GameObject& canvasObject = SceneFactory::MakeScreenCanvas(scene, "GameCanvas");
  canvasObject.AddComponent<PuzzleGenerator>();
  const GeneratingPanelView generating = BuildGeneratingPanel(scene, canvasObject);
  const TopBarView topBar = BuildTopBar(scene, canvasObject);
  const WordListView wordList = BuildWordList(scene, canvasObject);
  ConnectGrid(*grid.grid, topBar, wordList);
  BuildFirstPuzzleHint(scene, wordList, *grid.grid);
  // The panels open over the end screen too, so they have a canvas above it.
  GameObject& panelsObject = SceneFactory::MakeScreenCanvas(scene, "PanelsCanvas");
  // PanelsSortingOrder is 20 and the end screen's order is 10, which puts these panels in front.
  // The canvas pointer is used unchecked, so MakeScreenCanvas has to supply a Canvas.
  panelsObject.GetComponent<Engine::Canvas>()->sortingOrder = Config::PanelsSortingOrder;
  const SettingsPanelView settings = BuildSettingsPanel(scene, panelsObject);
  // The word list's panel serves as the floor, so it must be built before this call.
  FitUnderTopBar(scene, panelsObject, *settings.rect, *wordList.panel);
  const LanguagePanelView languages = BuildLanguagePanel(scene, panelsObject);
  const EndScreenView endScreen = BuildEndScreen(scene);
  GameCanvas& game = AddController(canvasObject, grid, generating, topBar, wordList, settings,
                                   languages, endScreen);
  ConnectButtons(game, topBar, settings, languages, endScreen);
  // The text decides, not the file name. Own words turn off records in two places, the grid's and
  // the end screen's, and both are needed to keep such a game out of the saved results.
  if (!options.ownWords.empty()) {
    game.ownWords = options.ownWords;
    grid.grid->keepsRecords = false;
    endScreen.canvas->recordsTimes = false;
  }
  HintButton& hints = AddHints(topBar, *grid.grid);
  StatisticsPanel& statistics = AddStatistics(scene, game, *grid.grid, settings, endScreen);
  const CodeSettingsView codeButtons = AddPuzzleCodes(scene, game, settings, endScreen, options);
  ThemeManager& themes =
      AddThemeManager(scene, grid, wordList, endScreen, settings, options.prefersDarkTheme);
  // The ads manager comes with an ads service that has the binders.
  if (registry.adNetworks && registry.adNetworks->ProvidesBinder(Tamsel::Ads::AdNetwork::Admob))
    AddAdsManager(scene, grid.camera, registry.slots);
  // This is added whether or not an ads manager was created above.
  wordList.panel->gameObject().AddComponent<BannerRoomFitter>().gameCamera = grid.camera;
  GameLayout& layout = wordList.panel->gameObject().AddComponent<GameLayout>();
  layout.gameCamera = grid.camera;
  layout.generatingPanel = generating.object->GetComponent<RectTransform>();
  // With an aspect of 1.25, a 1000 by 700 window (about 1.43) puts the list beside the grid, 300
  // wide, while an 800 by 700 one (about 1.14) does not.
  layout.landscapeAspect = Config::LandscapeAspect;
  layout.sideFraction = Config::LandscapeListFraction;
  layout.topReserve = Config::TopPanelHeight;
  game.layout = &layout;
  // The same services value goes to each screen that uses it, while the grid gets only the
  // analytics member.
  languages.panel->services = services;
  endScreen.canvas->services = services;
  game.services = services;
  grid.grid->analytics = services.analytics;
  themes.services = services;

  // The panels start hidden; the game screen switches them on and off once when it is created.
  languages.object->SetActive(false);
  endScreen.object->SetActive(false);

  // The result holds plain pointers into the scene and owns nothing, so it must not be used after
  // the scene is gone.
  GameSceneObjects out;
  out.camera = grid.camera;
  out.wordGrid = grid.grid;
  out.wordList = wordList.list;
  out.gameCanvas = &game;
  out.gameOverCanvas = endScreen.canvas;
  out.panelLanguages = languages.panel;
  out.themeManager = &themes;
  out.generatingPanel = generating.object;
  out.settingsButton = topBar.settingsButton;
  out.newGameButton = settings.newGame;
  out.nextFontButton = settings.nextFont;
  out.nextThemeButton = settings.nextTheme;
  out.languageButton = settings.languages;
  out.gameOverNewGameButton = endScreen.newGameButton;
  out.hintButton = topBar.hintButton;
  out.hints = &hints;
  out.statistics = &statistics;
  out.statisticsButton = settings.statistics;
  out.gameOverStatisticsButton = endScreen.statisticsButton;
  out.playCodeButton = codeButtons.playCode;
  out.dailyPuzzleButton = codeButtons.daily;
  return out;
}
