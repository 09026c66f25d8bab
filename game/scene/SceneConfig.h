// The game scene's authored values: sizes, fonts, colours, texts and timings of every view.
#pragma once

#include <array>
#include <string_view>

#include "app/startup/ServiceChoices.h"
#include "platform/engine/Math.h"
#include "services/consent/ConsentSdk.h"
#include "services/dialogs/NativePopup.h"
#include "services/rating/RateDialogStrings.h"

namespace SceneConfig {

using Engine::Color;

// ---- game camera and grid -------------------------------------------------------------------
constexpr float CameraOrthographicSize = 10;  // half the visible height, world units
constexpr float LetterDipSize = 40;           // wanted cell size before the wide-screen growth
constexpr float MinLegibleCellDip = 18;       // smaller cells are not shown (a saved game waits)
constexpr float LineSizeRatio = 0.8f;
constexpr float LineAlpha = 0.6f;
constexpr float FontSizeMultiplier = 0.8f;
constexpr Engine::Vector2Int MinPuzzleSize{10, 10};
// Drag-line colours: blue and orange first, so the colour-vision safe pair is always in play.
constexpr std::array<Color, 6> LineColors{{{0.33f, 0.6f, 0.95f, 1},
                                           {0.98f, 0.6f, 0.2f, 1},
                                           {0.45f, 0.8f, 0.45f, 1},
                                           {0.9f, 0.45f, 0.7f, 1},
                                           {0.95f, 0.85f, 0.3f, 1},
                                           {0.6f, 0.5f, 0.9f, 1}}};
// Letter fonts, cycled by the settings panel's font button.
constexpr std::array<std::string_view, 3> LetterFonts{{"Sans Bold", "Serif Bold", "Mono"}};

// ---- game screen ----------------------------------------------------------------------------
constexpr float IncreaseLetterSizeAboveDip = 400;
constexpr float LetterIncrementEveryDips = 30;
constexpr float AnimSlideDuration = 0.6f;
constexpr float AnimSlideInDelay = 0.4f;
constexpr float AnimSettingsDuration = 0.3f;
constexpr std::string_view FallbackLanguage = "en";
constexpr std::string_view PuzzleUnavailableMessage =
    "The puzzle words could not be loaded. Choose another puzzle language in the settings.";

// Canvas units (density-independent pixels).
constexpr float TopPanelHeight = 56;
constexpr float BottomPanelFraction = 0.3f;  // of the screen height, plus the safe-area inset
constexpr float WordListMargin = 8;
// A window this many times as wide as tall shows the word list beside the grid, this fraction
// of the width wide.
constexpr float LandscapeAspect = 1.25f;
constexpr float LandscapeListFraction = 0.3f;
constexpr float SettingsButtonSize = 44;
constexpr float BarFontSize = 20;
constexpr std::string_view UIFont = "Sans Bold";
constexpr std::string_view SettingsGlyph = "\u2261";  // three bars
constexpr float ButtonCornerRadius = 8;  // the labelled buttons of the panels and the end screen
constexpr float PanelCornerRadius = 12;  // the settings and language panels

// The top bar: the settings button at the left, then the strip of the three labels.
constexpr float TopBarPadding = 8;  // from the bar's left edge to the settings button
constexpr float SettingsButtonCornerRadius = 10;
constexpr float SettingsGlyphFontSize = 28;
constexpr Color SettingsGlyphColor{0.12f, 0.12f, 0.12f, 1};
constexpr float TopBarLabelsGap = 8;           // from the buttons to the label strip
constexpr float TopBarLabelsRightInset = 4;    // from the label strip to the bar's right edge
constexpr float TopBarTimerEnd = 0.27f;        // of the strip's width: timer left of it
constexpr float TopBarWordsLeftStart = 0.68f;  // of the strip's width: counter right of it
constexpr std::string_view TimerInitialText = "00:00";
// The hint button, right of the settings button: a first press flashes a word's first letter,
// a second one within the window reveals a word.
constexpr float HintButtonGap = 6;  // from the settings button
constexpr std::string_view HintGlyph = "?";
constexpr float HintLightPenalty = 5;  // seconds on the clock
constexpr float HintFullPenalty = 20;  // seconds on the clock
constexpr float HintFullWindow = 4;    // seconds after a light hint
constexpr float HintFlashDuration = 1.6f;
constexpr Color HintFlashColor{0.85f, 0.2f, 0.2f, 1};

// The settings panel, its buttons from the top.
constexpr float SettingsPanelWidth = 210;
constexpr float SettingsButtonHeight = 44;
constexpr float SettingsButtonGap = 6;
constexpr float SettingsPanelLeft = 8;  // from the screen's left edge, in line with the button
constexpr float SettingsButtonFontSize = 17;
// The labels come in the interface language, after these glyphs, and shrink to fit the button.
constexpr std::string_view SettingsNextFontGlyph = "Aa  ";
constexpr std::string_view SettingsNextThemeGlyph = "\u25D0  ";
// A fitted label's room is the panel's width less this.
constexpr float SettingsLabelInset = 4 * SettingsButtonGap;
constexpr float SettingsLabelMinFontSize = 11;
// The line naming the keys, under the buttons, wrapped.
constexpr float SettingsKeysFontSize = 12;
constexpr float SettingsKeysHeight = 96;
// Under the keys line: the code of the puzzle on screen, then "Play a code" and "Daily puzzle".
constexpr float SettingsCodeLineHeight = 22;
constexpr float SettingsCodeFontSize = 13;

// The code entry dialog: over the game screen, under the plug-in's dialogs.
constexpr int CodeDialogSortingOrder = 20000;
constexpr float CodeDialogWidth = 320;
constexpr float CodeDialogMargin = 10;  // from the window's edges, at least
constexpr float CodeDialogPadding = 14;
constexpr float CodeDialogTitleFontSize = 18;
constexpr float CodeDialogFieldHeight = 44;
constexpr float CodeDialogFieldFontSize = 22;
constexpr float CodeDialogErrorHeight = 40;
constexpr float CodeDialogErrorFontSize = 13;
constexpr Color CodeDialogErrorColor{0.75f, 0.1f, 0.1f, 1};
constexpr float CodeDialogButtonHeight = 40;
constexpr float CodeDialogButtonFontSize = 17;
constexpr std::string_view CodeDialogCaret = "_";

// The language panel.
constexpr float LanguagePanelWidth = 240;
constexpr float LanguageButtonHeight = 38;
constexpr float LanguageButtonGap = 4;
constexpr float LanguagePanelSlideDuration = 0.5f;
constexpr float LanguageButtonFontSize = 17;
// A title row at the top: the title at the left, the close button inside the top-right corner.
constexpr float LanguagePanelTitleHeight = 44;
constexpr float LanguagePanelTitleFontSize = 18;
constexpr float LanguagePanelTitleInset = 14;  // from the panel's left edge to the title
constexpr float LanguageCloseButtonSize = 32;
constexpr float LanguageCloseButtonGap = 6;  // from the panel's top and right edges
constexpr float LanguageCloseFontSize = 16;
// Behind the open panel, over the rest of the game screen, as behind the dialogs.
constexpr Color LanguageBackdropColor{0, 0, 0, 0.45f};
constexpr std::string_view LanguageCloseGlyph = "\u2715";

// The generating panel.
constexpr std::string_view WindowTooSmallMessage =
    "The window is too small for the puzzle. Make it larger to play.";
constexpr std::string_view PuzzleBuildFailedMessage =
    "No puzzle could be made for this window. Try a new game.";
constexpr float SpinnerSize = 34;
constexpr float SpinnerSecondsPerTurn = 1.2f;
constexpr Color SpinnerColor{0.33f, 0.6f, 0.95f, 1};
constexpr float SpinnerCornerRadius = 6;
constexpr float SpinnerOffsetY = 30;          // the spinner's centre above the panel's centre
constexpr float GeneratingTextInset = 0.05f;  // of the panel's width, each side
constexpr float GeneratingTextGap = 10;       // from the panel's centre down to the text
constexpr float GeneratingTextHeight = 80;
constexpr float GeneratingFontSize = 18;

// The word list.
constexpr float WordListFontSize = 17;
constexpr float WordListCornerRadius = 12;
constexpr float WordListPadding = 8;  // around the columns, each side
constexpr float WordListColumnSpacing = 8;
constexpr float WordListRowSpacing = 2;
// The list fits its words to the view: up to this many columns, text from the largest size down.
constexpr int WordListColumnsMax = 10;
constexpr float WordListMinFontSize = 11;

// The first puzzle's how-to-play hint: a pill over the gap above the word list, reaching into
// the list's top padding only, so it hides no letter and no listed word.
constexpr float HintHeight = 22;
constexpr float HintFontSize = 13;
constexpr float HintPadding = 12;     // each side of the text
constexpr float HintListOverlap = 6;  // of the list's top padding (WordListPadding) it covers
constexpr float HintCornerRadius = HintHeight / 2;

// The end screen.
constexpr int EndScreenSortingOrder = 10;
constexpr int PanelsSortingOrder = 20;  // the settings and language panels, over the end screen
constexpr float EndTitleFontSize = 30;
constexpr float EndTextFontSize = 18;
constexpr float EndBestTimesFontSize = 22;
constexpr float EndRowFontSize = 18;
constexpr float EndRowHeight = 26;
constexpr std::size_t ScoreHistoryMaxSize = 5;
// Its panel's texts from the top: distance from the panel's top edge and height of each.
constexpr float EndTextInset = 0.06f;  // of the panel's width, each side
constexpr float EndCongratsTop = 20;
constexpr float EndCongratsHeight = 44;
constexpr float EndTimeUsedTop = 70;
constexpr float EndTimeUsedHeight = 52;
constexpr float EndBestTimesTop = 130;
constexpr float EndBestTimesHeight = 32;
// The best times below them, one row per kept score, then the new-game button.
constexpr float EndLeaderboardInset = 0.2f;  // of the panel's width, each side
constexpr float EndLeaderboardTop = 166;
constexpr float EndButtonGap = 14;  // from the leaderboard's last row to the button
constexpr Engine::Vector2 EndButtonSize{200, 48};
constexpr float EndButtonFontSize = 20;
// The content column at full size: at least this wide, and this much below the button. It is
// centred between the bars and shrinks as a whole where the room is smaller.
constexpr float EndContentMinWidth = 300;
// The statistics panel: its own canvas over the end screen, the content fitted to the window.
constexpr int StatisticsSortingOrder = 20;
constexpr Engine::Color StatisticsBackdrop{0, 0, 0, 0.45f};
constexpr float StatisticsWidth = 320;
constexpr float StatisticsPadding = 12;
constexpr float StatisticsTitleHeight = 40;
constexpr float StatisticsTitleFontSize = 24;
constexpr float StatisticsLineHeight = 26;
constexpr float StatisticsFontSize = 16;
constexpr std::size_t StatisticsRowsPerPage = 6;
constexpr float StatisticsPagerHeight = 40;
constexpr Engine::Vector2 StatisticsCloseSize{200, 44};
// The table's columns: where each of puzzle, solved, best and median starts, of the width; the
// figures are centred in theirs and a header shrinks to its column.
constexpr float StatisticsColumns[5] = {0, 0.31f, 0.53f, 0.75f, 1};
constexpr float StatisticsHeaderMinFontSize = 10;
// Under the new-game button: the line saying a solve used hints, then the statistics button.
constexpr float EndHintsGap = 4;
constexpr float EndStatisticsGap = 10;  // from the button, or the hints line, above it
constexpr float EndHintsHeight = 36;
constexpr float EndHintsFontSize = 15;
constexpr Engine::Vector2 EndStatisticsButtonSize{200, 36};
constexpr float EndStatisticsFontSize = 16;
constexpr float EndContentBottomMargin = 16;
// Under the new-game button: "Daily puzzle" with its date, and the puzzle's code.
constexpr float EndCodeLinesGap = 8;
constexpr float EndCodeLineHeight = 22;
constexpr float EndCodeFontSize = 15;

// The colours of the library theme's target groups before (or without) the "ThemesData"
// resource: those of its default theme, so the screen reads without it.
constexpr Color DefaultTopBarBackground{0.169f, 0.169f, 0.169f, 1};  // #2B2B2B
constexpr Color DefaultTopBarText{0.98f, 0.98f, 0.969f, 1};          // #FAFAF7
constexpr Color DefaultPanelBackground{1, 1, 1, 1};                  // #FFFFFF
constexpr Color DefaultPanelText{0.11f, 0.11f, 0.11f, 1};            // #1C1C1C
constexpr Color DefaultButtonBackground{0.122f, 0.306f, 0.549f, 1};  // #1F4E8C
constexpr Color DefaultButtonText{1, 1, 1, 1};                       // #FFFFFF

// Dialogs: the desktop shows the in-game dialog.
constexpr Tamsel::NativePopup::Presenter PopupPresenter = Tamsel::NativePopup::Presenter::InGame;

// Advertising: the placements (sample test units only), the policy and the test-ad views.
constexpr std::string_view InterstitialPlacementId = "INTERSTITIAL_GAMEOVER";
constexpr std::string_view BannerPlacementId = "BANNER_BOTTOM";
constexpr std::string_view AdmobInterstitialUnit = "ca-app-pub-3940256099942544/1033173712";
constexpr std::string_view AdmobBannerUnit = "ca-app-pub-3940256099942544/6300978111";
constexpr std::string_view IronSourceInterstitialUnit = "DefaultInterstitial";
// The second network serves the interstitial for players under the privacy regime when no
// certified consent platform runs; its SDK starts only with an application key.
constexpr std::string_view IronSourceAppKeyGooglePlay = "lettergrove-test";
constexpr std::array<int, 2> InterstitialTimings{{90, 180}};
constexpr int MaxInterstitialsPerSession = 4;
constexpr int FirstLaunchExtraInterstitialDelay = 0;
constexpr int InterstitialsMinLifetimePuzzlesSolved = 3;
constexpr int InterstitialsMinSessionPuzzlesSolved = 2;
constexpr int AllowBannersAboveScreenWidthDip = 320;
constexpr float AllowBannersAboveScreenSizeRatio = -1;
constexpr int ExtraBannerMargin = 0;  // DIP
constexpr bool MuteAds = true;
constexpr float TestAdCountdownSeconds = 3;
constexpr std::string_view TestAdCloseText = "Close";
// Above the game's own dialogs, as the full-screen ad's activity covers them on a phone.
constexpr int TestAdSortingOrder = 40000;
constexpr int TestBannerSortingOrder = 49;  // under the dialogs
constexpr float TestAdTitleTop = 120;
constexpr float TestAdTitleFontSize = 34;
constexpr float TestAdTextFontSize = 15;
constexpr float TestBannerFontSize = 12;
constexpr float BannerRoomFontSize = 12;  // the quiet label of the room kept for the banner
constexpr Color TestAdBackground{0.1f, 0.1f, 0.12f, 1};  // opaque: nothing of the game shows
constexpr Color TestBannerBackground{0.28f, 0.24f, 0.1f, 1};
constexpr Color TestAdText{1, 0.9f, 0.45f, 1};

}  // namespace SceneConfig

// The first scene: store ids, support address, service choices, timings of the application.
namespace SceneSettings {

// The application object.
constexpr int FrameRate = 60;
constexpr std::string_view AppIdentifierGooglePlay = "org.lettergrove.game";
constexpr std::string_view SupportEmail = "support@lettergrove.example";
constexpr std::string_view SupportAppName = "Lettergrove";
constexpr std::string_view MakerWebsite = "https://lettergrove.example";
constexpr std::string_view RemoteSettingsAppIdGooglePlay = "lettergrove";
// Analytics go to the simulated SDK (events recorded in the data folder); the other services
// are not in this build yet: each joins here when it lands.
constexpr Tamsel::AnalyticsNetwork AnalyticsNetwork = Tamsel::AnalyticsNetwork::Firebase;
// The development API server (apps/lettergrove-api) on its default loopback port.
constexpr Tamsel::RemoteConfigNetwork RemoteConfigNetwork = Tamsel::RemoteConfigNetwork::QXServer;
// The maker's API server: https, or http to a loopback host; the path ends in "/api/".
constexpr std::string_view ApiBaseUrl = "http://127.0.0.1:8765/api/";
// The engine-preferences key whose stored "0" turns every ad placement off (as --no-ads does).
constexpr std::string_view AdsEnabledKey = "ads_enabled";
// The consent platform (its SDK stand-in) and the consent status the stand-in reports;
// --cmp and --consent-status override them.
constexpr Tamsel::CMPProvider CMPProvider = Tamsel::CMPProvider::Google;
constexpr Tamsel::Consent::ConsentStatus ConsentStatus =
    Tamsel::Consent::ConsentStatus::NotRequired;
constexpr bool ConsentFormAvailable = true;
// Seconds the generating panel stays up at the first build and after an interstitial.
constexpr float FirstGenerationMinTime = 1.0f;
constexpr float MinGenerationTimeAfterInterstitial = 1.5f;

// The rate prompt: at most once per usage session, two minutes into it, a day after the last
// prompt (doubling with every prompt ever shown), never within 30 s of an interstitial; the
// solved-puzzle milestones (2, 5, 9...) decide the rest. Five prompts or one accepted end it.
constexpr int RateMinSecondsSinceSessionStart = 120;
constexpr int RateMinSecondsInterval = 86400;
constexpr int RateMaxSessionDisplays = 1;
constexpr int RateDelaySinceInterstitial = 30;
constexpr int RateStopShowingAtOKClicks = 1;
constexpr int RateStopShowingAtLaterClicks = 5;
constexpr float RateSessionBackoffMultiplier = 1.0f;
constexpr float RateLifetimeBackoffMultiplier = 2.0f;
constexpr bool RateUseGooglePlayInAppReview = false;
constexpr bool RateUseSegmentation = true;
// The desktop game: the prompts name the game ("Rate Lettergrove"), not a phone store.
constexpr Tamsel::Utils::RatePromptPlatform RatePromptPlatform =
    Tamsel::Utils::RatePromptPlatform::Desktop;

// The idle frame-rate governor.
constexpr bool GovernorChecksTweens = true;
constexpr bool GovernorChecksPointer = true;
constexpr int DefaultFPS = 60;
constexpr int IdleFPS = 30;

}  // namespace SceneSettings
