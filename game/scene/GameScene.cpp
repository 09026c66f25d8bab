// The game screen's scene objects with the authored values of SceneConfig.
#include "game/scene/GameScene.h"

#include <string>

#include "app/generation/PuzzleGenerator.h"
#include "app/layout/ScreenUtils.h"
#include "app/localization/Loc.h"
#include "app/pools/IndexedObjectPool.h"
#include "app/startup/FrameTimer.h"
#include "app/themes/GameThemeList.h"
#include "app/themes/ThemedElement.h"
#include "game/grid/LetterCell.h"
#include "game/grid/WordGrid.h"
#include "game/input/GridInputHandler.h"
#include "game/scene/SceneConfig.h"
#include "game/screen/GameCanvas.h"
#include "game/screen/GameOverCanvas.h"
#include "game/screen/GeneratingPanel.h"
#include "game/screen/PanelLanguages.h"
#include "game/screen/SettingsLabels.h"
#include "game/themes/ThemeManager.h"
#include "game/wordlist/WordList.h"
#include "game/wordlist/WordListItem.h"
#include "persistence/game_data/DataManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Layout.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextMesh.h"
#include "platform/engine/UIGraphic.h"
#include "platform/system/Application.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/dialogs/NativePopup.h"

using namespace Engine;
namespace Config = SceneConfig;

namespace {

RectTransform& MakeRect(GameObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot = {0.5f, 0.5f},
                    Vector2 sizeDelta = {0, 0}, Vector2 anchoredPosition = {0, 0}) {
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.pivot = pivot;
  rect.sizeDelta = sizeDelta;
  rect.anchoredPosition = anchoredPosition;
  return rect;
}

Color DefaultColor(std::string_view group) {
  if (group == "TopBarBackground") return Config::DefaultTopBarBackground;
  if (group == "TopBarText") return Config::DefaultTopBarText;
  if (group == "PanelBackground") return Config::DefaultPanelBackground;
  if (group == "PanelText") return Config::DefaultPanelText;
  if (group == "ButtonBackground") return Config::DefaultButtonBackground;
  if (group == "ButtonText") return Config::DefaultButtonText;
  return Color::White();
}

// The element starts in its group's default colour; the library theme recolours it.
void Themed(GameObject& object, const char* group) {
  if (auto* graphic = object.GetComponent<UIGraphic>()) graphic->color = DefaultColor(group);
  object.AddComponent<Tamsel::Themes::ThemedElement>()._targetGroup.value = group;
}

Text& Label(Scene& scene, GameObject& parent, const char* name, float fontSize, TextAnchor alignment,
            const char* themeGroup = nullptr) {
  GameObject& object = scene.CreateGameObject(name, parent);
  MakeRect(object, {0, 0}, {1, 1});
  auto& text = object.AddComponent<Text>();
  text.font = std::string(Config::UIFont);
  text.fontSize = fontSize;
  text.alignment = alignment;
  text.wordWrap = false;
  text.raycastTarget = false;
  if (themeGroup) Themed(object, themeGroup);
  return text;
}

// A rounded button with a centred label; the label's and image's colours come from the theme
// groups when given.
Button& MakeButton(Scene& scene, GameObject& parent, const char* name, const std::string& label, float fontSize,
                   const char* imageGroup, const char* labelGroup) {
  GameObject& object = scene.CreateGameObject(name, parent);
  object.AddComponent<RectTransform>();
  auto& image = object.AddComponent<Image>();
  image.cornerRadius = 8;
  if (imageGroup) Themed(object, imageGroup);
  auto& button = object.AddComponent<Button>();
  Text& text = Label(scene, object, "Label", fontSize, TextAnchor::MiddleCenter, labelGroup);
  text.text = label;
  return button;
}

// Places `rect` at the top-left of its parent, `top` units down, with the given size.
void PlaceFromTop(RectTransform& rect, float top, Vector2 size, float left = 0) {
  rect.anchorMin = {0, 1};
  rect.anchorMax = {0, 1};
  rect.pivot = {0, 1};
  rect.sizeDelta = size;
  rect.anchoredPosition = {left, -top};
}

// The services of this build the screens call: analytics. Ads and rate prompts are not in it.
GameServices BuildServices() {
  GameServices services;
  services.logEvent = [](std::string_view name, const GameServices::EventParameters& parameters) {
    std::vector<Tamsel::AnalyticsParameter> converted;
    for (const auto& [key, value] : parameters) converted.emplace_back(key, Tamsel::AnalyticsValue(value));
    Tamsel::AnalyticsManager::LogEvent(std::string(name), std::move(converted));
  };
  return services;
}

Color Gray(float v) {
  return {v, v, v, 1};
}

}  // namespace

GameSceneObjects BuildGameScene(Scene& scene) {
  GameSceneObjects out;
  Tamsel::NativePopup::SetPresenter(Config::PopupPresenter);

  DataManager* data = scene.FindObjectOfType<DataManager>(true);
  if (data) {
    data->fonts.assign(Config::LetterFonts.begin(), Config::LetterFonts.end());
    data->ScoreHistoryMaxSize = static_cast<std::int32_t>(Config::ScoreHistoryMaxSize);
  }

  const float dpiFactor = Tamsel::Utils::ScreenUtils::ScreenDpiFactor();

  // ---- camera and grid ----
  GameObject& cameraObject = scene.CreateGameObject("GameCamera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.orthographicSize = Config::CameraOrthographicSize;
  camera.isMainCamera = true;
  out.camera = &camera;

  GameObject& letterTemplate = scene.CreateGameObject("LetterCell");
  letterTemplate.AddComponent<TextMesh>().font = std::string(Config::LetterFonts[0]);
  letterTemplate.AddComponent<LetterCell>();
  letterTemplate.SetActive(false);
  GameObject& flyingTemplate = scene.CreateGameObject("AnimatedText");
  flyingTemplate.AddComponent<TextMesh>().font = std::string(Config::UIFont);
  flyingTemplate.SetActive(false);

  GameObject& gridObject = scene.CreateGameObject("WordGrid");
  gridObject.AddComponent<Tamsel::FrameTimer>();
  gridObject.AddComponent<GridInputHandler>();
  WordGrid& grid = gridObject.AddComponent<WordGrid>();
  grid.gameCamera = &camera;
  grid.letterDipSize = Config::LetterDipSize;
  grid.lineSizeRatio = Config::LineSizeRatio;
  grid.lineAlpha = Config::LineAlpha;
  grid.fontSizeMultiplier = Config::FontSizeMultiplier;
  grid.minPuzzleSize = Config::MinPuzzleSize;
  grid.minLegibleCellDip = Config::MinLegibleCellDip;
  grid.colors.assign(Config::LineColors.begin(), Config::LineColors.end());
  grid.animatedTextTemplate = &flyingTemplate;
  grid.logEvent = [](const std::string& name, const std::string& parameter, float value) {
    Tamsel::AnalyticsManager::LogEvent(name, parameter, Tamsel::AnalyticsValue(value));
  };
  out.wordGrid = &grid;
  const GameServices services = BuildServices();
  GameObject& letterPoolObject = scene.CreateGameObject("LetterCellPool");
  auto& letterPool = letterPoolObject.AddComponent<Tamsel::Utils::IndexedObjectPool>();
  letterPool.templateObject = &letterTemplate;
  letterPool.initialParent = &gridObject.transform();
  grid.letterCellPool = &letterPool;

  // ---- the game screen's canvas ----
  GameObject& canvasObject = scene.CreateGameObject("GameCanvas");
  canvasObject.AddComponent<RectTransform>();
  Canvas& canvas = canvasObject.AddComponent<Canvas>();
  canvas.scaleFactor = dpiFactor;
  canvasObject.AddComponent<GraphicRaycaster>();
  PuzzleGenerator& generator = canvasObject.AddComponent<PuzzleGenerator>();
  (void)generator;

  // Generating panel (between the bars; the grid is hidden while it shows).
  GameObject& generating = scene.CreateGameObject("GeneratingPanel", canvasObject);
  MakeRect(generating, {0, Config::BottomPanelFraction}, {1, 1}, {0.5f, 0}, {0, -Config::TopPanelHeight});
  GameObject& spinner = scene.CreateGameObject("Spinner", generating);
  MakeRect(spinner, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {Config::SpinnerSize, Config::SpinnerSize}, {0, 30});
  auto& spinnerImage = spinner.AddComponent<Image>();
  spinnerImage.color = Config::SpinnerColor;
  spinnerImage.cornerRadius = 6;
  spinnerImage.raycastTarget = false;
  GameObject& generatingTextObject = scene.CreateGameObject("TextGenerating", generating);
  MakeRect(generatingTextObject, {0.05f, 0.5f}, {0.95f, 0.5f}, {0.5f, 1}, {0, 80}, {0, -10});
  auto& generatingText = generatingTextObject.AddComponent<Text>();
  generatingText.font = std::string(Config::UIFont);
  generatingText.fontSize = Config::EndTextFontSize;
  generatingText.alignment = TextAnchor::UpperCenter;
  generatingText.wordWrap = true;
  generatingText.raycastTarget = false;
  Themed(generatingTextObject, "PanelText");
  auto& generatingPanel = generating.AddComponent<GeneratingPanel>();
  generatingPanel.spinner = &spinner.transform();
  generatingPanel.secondsPerTurn = Config::SpinnerSecondsPerTurn;
  out.generatingPanel = &generating;

  // Top bar: settings button, timer, current word, found counter.
  GameObject& top = scene.CreateGameObject("TopPanel", canvasObject);
  RectTransform& topRect = MakeRect(top, {0, 1}, {1, 1}, {0.5f, 1}, {0, Config::TopPanelHeight});
  top.AddComponent<Image>();
  Themed(top, "TopBarBackground");
  GameObject& settingsObject = scene.CreateGameObject("ButtonSettings", top);
  MakeRect(settingsObject, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {Config::SettingsButtonSize, Config::SettingsButtonSize},
       {8 + Config::SettingsButtonSize / 2, 0});
  auto& settingsImage = settingsObject.AddComponent<Image>();
  settingsImage.cornerRadius = 10;
  auto& settingsButton = settingsObject.AddComponent<Button>();
  Text& settingsGlyph = Label(scene, settingsObject, "Glyph", 28, TextAnchor::MiddleCenter);
  settingsGlyph.text = std::string(Config::SettingsGlyph);
  settingsGlyph.color = Gray(0.12f);
  out.settingsButton = &settingsButton;
  GameObject& barLabels = scene.CreateGameObject("Labels", top);
  MakeRect(barLabels, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-(Config::SettingsButtonSize + 24), 0},
       {(Config::SettingsButtonSize + 16) / 2, 0});
  Text& timer = Label(scene, barLabels, "Timer", Config::BarFontSize, TextAnchor::MiddleLeft, "TopBarText");
  timer.gameObject().GetComponent<RectTransform>()->anchorMax = {0.3f, 1};
  timer.text = "00:00";
  Text& currentWord = Label(scene, barLabels, "CurrentWord", Config::BarFontSize, TextAnchor::MiddleCenter, "TopBarText");
  currentWord.gameObject().GetComponent<RectTransform>()->anchorMin = {0.3f, 0};
  currentWord.gameObject().GetComponent<RectTransform>()->anchorMax = {0.72f, 1};
  Text& wordsLeft = Label(scene, barLabels, "WordsLeft", Config::BarFontSize, TextAnchor::MiddleRight, "TopBarText");
  wordsLeft.gameObject().GetComponent<RectTransform>()->anchorMin = {0.72f, 0};
  grid.textTimer = &timer;
  grid.textCurrentWord = &currentWord;
  grid.textWordsLeft = &wordsLeft;

  // Bottom panel: the word list.
  GameObject& bottom = scene.CreateGameObject("BottomPanel", canvasObject);
  RectTransform& bottomRect = MakeRect(bottom, {0, 0}, {1, Config::BottomPanelFraction}, {0.5f, 0});
  GameObject& listObject = scene.CreateGameObject("WordList", bottom);
  MakeRect(listObject, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-2 * Config::WordListMargin, -2 * Config::WordListMargin});
  auto& listImage = listObject.AddComponent<Image>();
  listImage.cornerRadius = 12;
  listObject.AddComponent<RectMask2D>();
  auto& scroll = listObject.AddComponent<ScrollRect>();
  scroll.horizontal = false;
  WordList& wordList = listObject.AddComponent<WordList>();
  grid.wordList = &wordList;
  out.wordList = &wordList;
  GameObject& content = scene.CreateGameObject("Content", listObject);
  auto& contentRect = MakeRect(content, {0, 1}, {1, 1}, {0.5f, 1});
  auto& row = content.AddComponent<HorizontalLayoutGroup>();
  row.SetPadding({8, 8, 8, 8});
  row.spacing = 8;
  row.childForceExpandHeight = false;
  content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  scroll.content = &contentRect;
  wordList.fitToView = true;
  wordList.maxFontSize = Config::WordListFontSize;
  wordList.minFontSize = Config::WordListMinFontSize;
  for (int i = 0; i < Config::WordListColumnsMax; ++i) {
    GameObject& column = scene.CreateGameObject("Column" + std::to_string(i), content);
    MakeRect(column, {0, 1}, {0, 1});
    auto& stack = column.AddComponent<VerticalLayoutGroup>();
    stack.spacing = 2;
    stack.SetChildAlignment(TextAnchor::UpperCenter);
    stack.childForceExpandWidth = false;
    stack.childForceExpandHeight = false;
    wordList.lists.push_back(&column.transform());
  }
  GameObject& itemTemplate = scene.CreateGameObject("WordListItem", canvasObject);
  itemTemplate.AddComponent<RectTransform>();
  auto& itemText = itemTemplate.AddComponent<Text>();
  itemText.font = std::string(Config::UIFont);
  itemText.fontSize = Config::WordListFontSize;
  itemText.alignment = TextAnchor::MiddleCenter;
  itemText.wordWrap = false;
  itemText.raycastTarget = false;
  itemTemplate.AddComponent<WordListItem>();
  itemTemplate.SetActive(false);
  GameObject& itemPoolObject = scene.CreateGameObject("WordListItemPool");
  auto& itemPool = itemPoolObject.AddComponent<Tamsel::Utils::IndexedObjectPool>();
  itemPool.templateObject = &itemTemplate;
  itemPool.initialParent = &content.transform();
  wordList.wordListItemPool = &itemPool;

  // Settings panel, under the settings button.
  GameObject& settings = scene.CreateGameObject("PanelSettings", canvasObject);
  auto& settingsRect = settings.AddComponent<RectTransform>();
  const float settingsHeight = 4 * Config::SettingsButtonHeight + 5 * Config::SettingsButtonGap;
  PlaceFromTop(settingsRect, Config::TopPanelHeight, {Config::SettingsPanelWidth, settingsHeight}, 8);
  settings.AddComponent<Image>().cornerRadius = 12;
  Themed(settings, "PanelBackground");
  const Loc& loc = Loc::current();
  auto settingsEntry = [&](const char* name, const std::string& label, int index) -> Button& {
    Button& button = MakeButton(scene, settings, name, label, 17, "ButtonBackground", "ButtonText");
    PlaceFromTop(*button.gameObject().GetComponent<RectTransform>(),
                 Config::SettingsButtonGap + static_cast<float>(index) * (Config::SettingsButtonHeight + Config::SettingsButtonGap),
                 {Config::SettingsPanelWidth - 2 * Config::SettingsButtonGap, Config::SettingsButtonHeight},
                 Config::SettingsButtonGap);
    return button;
  };
  out.newGameButton = &settingsEntry("ButtonNewGame", loc.NewGame, 0);
  const SettingsLabels& settingsLabels = SettingsLabels::For(loc);
  out.nextFontButton = &settingsEntry("ButtonNextFont", "", 1);
  out.nextThemeButton = &settingsEntry("ButtonNextTheme", "", 2);
  out.languageButton = &settingsEntry("ButtonLanguages", "", 3);
  const float settingsLabelWidth = Config::SettingsPanelWidth - 4 * Config::SettingsButtonGap;
  for (auto [button, label] : {std::pair{out.nextFontButton, std::string(Config::SettingsNextFontGlyph) + settingsLabels.nextFont},
                               std::pair{out.nextThemeButton, std::string(Config::SettingsNextThemeGlyph) + settingsLabels.nextTheme},
                               std::pair{out.languageButton, settingsLabels.puzzleLanguage}})
    FitLabelText(*button->gameObject().GetComponentInChildren<Text>(true), label, settingsLabelWidth);

  // Language panel, sliding down from above the screen.
  GameObject& languages = scene.CreateGameObject("PanelLanguages", canvasObject);
  auto& languagesRect = languages.AddComponent<RectTransform>();
  const float languagesHeight = 8 * Config::LanguageButtonHeight + 9 * Config::LanguageButtonGap;
  languagesRect.anchorMin = languagesRect.anchorMax = {0.5f, 1};
  languagesRect.pivot = {0.5f, 1};
  languagesRect.sizeDelta = {Config::LanguagePanelWidth, languagesHeight};
  languagesRect.anchoredPosition = {0, -Config::TopPanelHeight};
  languages.AddComponent<Image>().cornerRadius = 12;
  Themed(languages, "PanelBackground");
  PanelLanguages& panelLanguages = languages.AddComponent<PanelLanguages>();
  panelLanguages.slideDuration = Config::LanguagePanelSlideDuration;
  panelLanguages.services = services;
  Button** slots[] = {&panelLanguages.buttonEN, &panelLanguages.buttonFR, &panelLanguages.buttonDE,
                      &panelLanguages.buttonIT, &panelLanguages.buttonES, &panelLanguages.buttonPT,
                      &panelLanguages.buttonNL, &panelLanguages.buttonPL};
  for (int i = 0; i < 8; ++i) {
    Button& button = MakeButton(scene, languages, "ButtonLanguage", "", 17, nullptr, nullptr);
    PlaceFromTop(*button.gameObject().GetComponent<RectTransform>(),
                 Config::LanguageButtonGap + static_cast<float>(i) * (Config::LanguageButtonHeight + Config::LanguageButtonGap),
                 {Config::LanguagePanelWidth - 2 * Config::LanguageButtonGap, Config::LanguageButtonHeight},
                 Config::LanguageButtonGap);
    *slots[i] = &button;
  }
  Button& closeLanguages = MakeButton(scene, languages, "ButtonClose", std::string(Config::LanguageCloseGlyph), 18,
                                     "ButtonBackground", "ButtonText");
  PlaceFromTop(*closeLanguages.gameObject().GetComponent<RectTransform>(), 0,
               {Config::LanguageCloseButtonSize, Config::LanguageCloseButtonSize}, Config::LanguagePanelWidth + 6);
  panelLanguages.buttonClose = &closeLanguages;
  out.panelLanguages = &panelLanguages;

  // ---- end screen ----
  GameObject& endObject = scene.CreateGameObject("GameOverCanvas");
  RectTransform& endRect = endObject.AddComponent<RectTransform>();
  Canvas& endCanvas = endObject.AddComponent<Canvas>();
  endCanvas.scaleFactor = dpiFactor;
  endCanvas.sortingOrder = Config::EndScreenSortingOrder;
  endObject.AddComponent<GraphicRaycaster>();
  GameOverCanvas& gameOver = endObject.AddComponent<GameOverCanvas>();
  gameOver.layoutRect = &endRect;
  gameOver.services = services;
  GameObject& panel = scene.CreateGameObject("Panel", endObject);
  MakeRect(panel, {0, Config::BottomPanelFraction}, {1, 1}, {0.5f, 0}, {0, -Config::TopPanelHeight});
  auto endLabel = [&](const char* name, float fontSize, float top, float height, bool wrap) -> Text& {
    GameObject& object = scene.CreateGameObject(name, panel);
    MakeRect(object, {0.06f, 1}, {0.94f, 1}, {0.5f, 1}, {0, height}, {0, -top});
    auto& text = object.AddComponent<Text>();
    text.font = std::string(Config::UIFont);
    text.fontSize = fontSize;
    text.alignment = TextAnchor::MiddleCenter;
    text.wordWrap = wrap;
    text.raycastTarget = false;
    return text;
  };
  gameOver.textCongrats = &endLabel("TextCongrats", Config::EndTitleFontSize, 20, 44, false);
  gameOver.textTimeUsed = &endLabel("TextTimeUsed", Config::EndTextFontSize, 70, 52, true);
  gameOver.textBestTimesTitle = &endLabel("TextBestTimes", Config::EndBestTimesFontSize, 130, 32, false);
  GameObject& leaderboard = scene.CreateGameObject("PanelLeaderboard", panel);
  MakeRect(leaderboard, {0.2f, 1}, {0.8f, 1}, {0.5f, 1},
       {0, Config::EndRowHeight * static_cast<float>(Config::ScoreHistoryMaxSize)}, {0, -166});
  auto& rows = leaderboard.AddComponent<VerticalLayoutGroup>();
  rows.childForceExpandHeight = false;
  rows.SetChildAlignment(TextAnchor::UpperCenter);
  GameObject& rowTemplate = scene.CreateGameObject("LeaderboardItem", panel);
  rowTemplate.AddComponent<RectTransform>();
  auto& rowText = rowTemplate.AddComponent<Text>();
  rowText.font = std::string(Config::UIFont);
  rowText.fontSize = Config::EndRowFontSize;
  rowText.alignment = TextAnchor::MiddleCenter;
  rowText.wordWrap = false;
  rowText.raycastTarget = false;
  auto& rowLayout = rowTemplate.AddComponent<LayoutElement>();
  rowLayout.preferredHeightValue = Config::EndRowHeight;
  rowTemplate.SetActive(false);
  gameOver.leaderboardItem = &rowTemplate;
  gameOver.panelLeaderboard = &leaderboard.transform();
  Button& endNewGame = MakeButton(scene, panel, "ButtonNewGame", "", 20, "ButtonBackground", "ButtonText");
  {
    auto& r = *endNewGame.gameObject().GetComponent<RectTransform>();
    r.anchorMin = r.anchorMax = {0.5f, 1};
    r.pivot = {0.5f, 1};
    r.sizeDelta = {200, 48};
    r.anchoredPosition = {0, -(180 + Config::EndRowHeight * static_cast<float>(Config::ScoreHistoryMaxSize))};
  }
  gameOver.textButtonNewGame = endNewGame.gameObject().GetComponentInChildren<Text>(true);
  out.gameOverCanvas = &gameOver;
  out.gameOverNewGameButton = &endNewGame;

  // ---- the controller ----
  GameCanvas& game = canvasObject.AddComponent<GameCanvas>();
  game.increaseLetterSizeAboveDip = Config::IncreaseLetterSizeAboveDip;
  game.letterIncrementEveryDips = Config::LetterIncrementEveryDips;
  game.animSlideDuration = Config::AnimSlideDuration;
  game.animSlideInDelay = Config::AnimSlideInDelay;
  game.animSettingsDuration = Config::AnimSettingsDuration;
  game.fallbackLanguage = std::string(Config::FallbackLanguage);
  game.puzzleUnavailableMessage = std::string(Config::PuzzleUnavailableMessage);
  game.windowTooSmallMessage = std::string(Config::WindowTooSmallMessage);
  game.puzzleBuildFailedMessage = std::string(Config::PuzzleBuildFailedMessage);
  game.wordGrid = &grid;
  game.gameOverCanvas = &gameOver;
  game.generatingCanvas = &generating;
  game.topPanel = &topRect;
  game.bottomPanel = &bottomRect;
  game.panelSettings = &settingsRect;
  game.panelLanguages = &panelLanguages;
  game.buttonSettingsImage = &settingsImage;
  game.textGenerating = &generatingText;
  game.services = services;
  grid.gameCanvas = &game;
  gameOver.gameCanvas = &game;
  out.gameCanvas = &game;

  settingsButton.onClick.AddListener([&game] { game.ToggleSettings(); });
  out.newGameButton->onClick.AddListener([&game] {
    game.ToggleSettings();
    game.ButtonNewGame_Click();
  });
  out.nextFontButton->onClick.AddListener([&game] { game.UseNextFont(); });
  out.languageButton->onClick.AddListener([&game, &panelLanguages] {
    game.ToggleSettings();
    panelLanguages.Show();
  });
  endNewGame.onClick.AddListener([&gameOver] { gameOver.NewGame(); });

  // ---- themes ----
  GameObject& themeObject = scene.CreateGameObject("GameThemeManager");
  ThemeManager& themes = themeObject.AddComponent<ThemeManager>();
  themes.themes = GameThemeList::Infos();
  for (const GameThemeList::Theme& theme : GameThemeList::All()) themes.themeNames.emplace_back(theme.name);
  themes.wordListBackground = &listImage;
  themes.backgroundCamera = &camera;
  themes.wordGrid = &grid;
  themes.wordList = &wordList;
  themes.canvasGameOver = &gameOver;
  themes.services = services;
  out.themeManager = &themes;
  out.nextThemeButton->onClick.AddListener([&themes] { themes.UseNextTheme(); });

  // The panels start hidden; the game screen switches them on and off once when it is created.
  languages.SetActive(false);
  endObject.SetActive(false);
  return out;
}
