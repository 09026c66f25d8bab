// The native plug-in's desktop stand-in: language code, density, and dialogs answered through
// the in-game dialog on another thread.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/native/NativePlugin.h"
#include "app/native/PluginPopupHost.h"
#include "app/startup/NativeUtils.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Text.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/system/Application.h"
#include "platform/system/MainQueue.h"
#include "tests/support/Frames.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

using namespace Tamsel::NativePlugin;
using Engine::Vector2;

namespace {

using TestSupport::ScopedEnv;

// Checks the desktop plug-in layer from three sides: device values read through Utils, popups
// requested through DialogUtils, and the layout of the dialogs that PluginPopupHost builds. The
// popup tests use a headless backend whose scene holds a host and an event system. showPopup opens
// a dialog on the host, simulated input is handled in backend steps, and the answer reaches the
// callbacks object on another thread, which must be joined before the answers are read. Button
// parsing and placement are tested as plain functions, without a scene.
TEST(NativePluginUtilsTest, LanguageCodeComesFromTheMessageLocaleAndDensityFromTheEngine) {
  // LC_ALL gets a null value here, so LC_MESSAGES decides ahead of LANG. The code drops the
  // encoding suffix and turns the underscore into a hyphen: de_DE.UTF-8 gives de-DE.
  ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", "de_DE.UTF-8"),
      lang("LANG", "fr_FR.UTF-8");
  EXPECT_EQ(Utils::getDeviceLanguageCode(), "de-DE");
  EXPECT_EQ(Tamsel::NativeUtils::DeviceLanguageCode(), "de-DE");
  {
    // LC_ALL outranks both other variables, but just for this block.
    ScopedEnv override_("LC_ALL", "pt_BR.UTF-8");
    EXPECT_EQ(Utils::getDeviceLanguageCode(), "pt-BR");
  }
  Engine::Screen::SetDpi(320.4f);
  EXPECT_EQ(Utils::getDisplayMetricsDensityDpi(), 320);
  // Zero is passed through as it is and not replaced by a default density, while 320.4 above loses
  // its fraction.
  Engine::Screen::SetDpi(0);
  EXPECT_EQ(Utils::getDisplayMetricsDensityDpi(), 0);
  EXPECT_EQ(Tamsel::NativeUtils::AppVersionName(), Engine::Application::VersionName());
}

TEST(NativePluginDialogTest, ButtonEncodingsParseIntoSymbolsAndTitles) {
  struct Case {
    const char* encoding;
    std::vector<PopupButton> buttons;
  };
  // An entry is one sign followed by its title, and a bar parts two entries. Empty text means no
  // buttons at all, whereas a lone sign is one button with an empty title.
  const Case cases[] = {
      {"", {}},
      {"+Yes|-No", {{'+', "Yes"}, {'-', "No"}}},
      {"+OK|-No|=Later", {{'+', "OK"}, {'-', "No"}, {'=', "Later"}}},
      {"?Maybe so", {{'?', "Maybe so"}}},
      {"=", {{'=', ""}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DialogUtils::ParseButtons(c.encoding), c.buttons) << c.encoding;
  // A bar needs an entry on both sides, so a trailing, leading or doubled one is refused. So are
  // an entry without a sign, as in Yes, and one with an unknown sign, as in *A.
  for (const char* bad : {"+A|", "|+A", "Yes", "+A||-B", "*A"})
    EXPECT_THROW(DialogUtils::ParseButtons(bad), std::invalid_argument) << bad;
}

TEST(NativePluginDialogTest, ShowingWithoutAHostFails) {
  ASSERT_EQ(PluginPopupHost::Instance(), nullptr);
  EXPECT_THROW(DialogUtils::showPopup("", "Hello", "+OK", nullptr), std::logic_error);
}

// Records the answers with the thread they came on.
class RecordingCallbacks : public ShowPopupCallbacks {
 public:
  void onActionClicked(const std::string& title) override { Record("clicked " + title); }
  void onDismiss() override { Record("dismissed"); }

  // The readers lock and return copies, as an answer thread may be adding to the lists at the same
  // time.
  std::vector<std::string> answers() const {
    std::lock_guard lock(_mutex);
    return _answers;
  }
  std::vector<std::thread::id> threads() const {
    std::lock_guard lock(_mutex);
    return _threads;
  }

 private:
  // Both lists grow under one lock, so entries with the same index belong to the same call.
  void Record(std::string answer) {
    std::lock_guard lock(_mutex);
    _answers.push_back(std::move(answer));
    _threads.push_back(std::this_thread::get_id());
  }
  mutable std::mutex _mutex;
  std::vector<std::string> _answers;
  std::vector<std::thread::id> _threads;
};

class PluginPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestSupport::ResetEngineState();
    Engine::Scene& scene = backend.scene();
    host = &scene.CreateGameObject("NativePlugin").AddComponent<PluginPopupHost>();
    scene.CreateGameObject("EventSystem").AddComponent<Engine::EventSystem>();
    // Takes the host and the event system through one frame before a test asks for a popup.
    backend.Step();
    callbacks = std::make_shared<RecordingCallbacks>();
  }
  // The input feed is global and the back key test leaves Escape pressed; without the reset that
  // would reach the next test.
  void TearDown() override { Engine::InputFeed::Reset(); }

  // The centre of a dialog element in screen pixels (origin bottom-left), found by name.
  Vector2 CentreOf(const std::string& name) const {
    for (auto* rect : host->topDialog()->GetComponentsInChildren<Engine::RectTransform>()) {
      if (rect->gameObject().name != name) continue;
      const auto corners = rect->GetCanvasCorners();
      // Canvas units equal pixels at 160 dpi. The centre is half the sum of two opposite corners:
      // (100, 40) and (200, 88) give (150, 64) in canvas units, which is pixel (300, 128) at 320
      // dpi.
      const float scale = Engine::Screen::dpi() / 160;
      return (corners[0] + corners[2]) * (0.5f * scale);
    }
    ADD_FAILURE() << "no element " << name;
    return {};
  }
  // A step follows the press as well as the release, so the press has been handled before the
  // release arrives.
  void Click(Vector2 at) {
    backend.PointerDown(at);
    backend.Step();
    backend.PointerUp(at);
    backend.Step();
  }

  Engine::HeadlessBackend backend;
  // Lives in the backend's scene and no longer than it.
  PluginPopupHost* host = nullptr;
  std::shared_ptr<RecordingCallbacks> callbacks;
};

TEST_F(PluginPopupTest, APressedButtonClosesTheDialogAndAnswersItsTitleOnAnotherThread) {
  DialogUtils::showPopup("Enjoying the game?", "Would you rate it in the store?", "+Yes|-No|=Later",
                         callbacks);
  ASSERT_EQ(host->openCount(), 1);
  backend.Step();
  // The panel shows the texts and one button per entry, in order.
  std::vector<std::string> texts;
  for (auto* text : host->topDialog()->GetComponentsInChildren<Engine::Text>())
    texts.push_back(text->text);
  EXPECT_EQ(texts,
            (std::vector<std::string>{"Enjoying the game?", "Would you rate it in the store?",
                                      "Yes", "No", "Later"}));
  TestSupport::TempDir dir("lg-plugin-popup");
  EXPECT_TRUE(backend.SavePng(dir / "plugin_popup.png"));

  // A button's object is named "Button " plus its title, so this name follows from the encoding
  // passed above.
  Click(CentreOf("Button No"));
  // Without the join the list might still be empty when it is read.
  host->JoinAnswerThreads();
  EXPECT_EQ(callbacks->answers(), (std::vector<std::string>{"clicked No"}));
  // Asserted, because front() on an empty vector is undefined.
  ASSERT_EQ(callbacks->threads().size(), 1u);
  EXPECT_NE(callbacks->threads().front(), std::this_thread::get_id());
  EXPECT_EQ(host->openCount(), 0);
}

TEST_F(PluginPopupTest, TheBackKeyDismissesTheNewestDialogAndPressesOutsideThePanelDoNothing) {
  DialogUtils::showPopup("", "First", "+OK", callbacks);
  auto second = std::make_shared<RecordingCallbacks>();
  DialogUtils::showPopup("", "Second", "+OK", second);
  backend.Step();
  Click({10, 10});  // on the dim layer
  // The join gives the empty lists below their meaning: an answer already on its way would have
  // been recorded by now.
  host->JoinAnswerThreads();
  EXPECT_TRUE(callbacks->answers().empty());
  EXPECT_TRUE(second->answers().empty());
  EXPECT_EQ(host->openCount(), 2);

  // With two dialogs open the key goes to the newer one alone, so the count falls from 2 to 1 and
  // the first dialog gets no answer.
  backend.KeyDown(Engine::KeyCode::Escape);
  backend.Step();
  host->JoinAnswerThreads();
  EXPECT_EQ(second->answers(), (std::vector<std::string>{"dismissed"}));
  EXPECT_TRUE(callbacks->answers().empty());
  EXPECT_EQ(host->openCount(), 1);
}

TEST_F(PluginPopupTest, TheDialogBlocksTheInterfaceUnderIt) {
  Engine::Scene& scene = backend.scene();
  Engine::GameObject& canvasObject = scene.CreateGameObject("GameCanvas");
  canvasObject.AddComponent<Engine::RectTransform>();
  canvasObject.AddComponent<Engine::Canvas>();
  canvasObject.AddComponent<Engine::GraphicRaycaster>();
  Engine::GameObject& buttonObject = scene.CreateGameObject("Corner button", canvasObject);
  auto& rect = buttonObject.AddComponent<Engine::RectTransform>();
  // Anchors and pivot at zero with a size of 60 by 60 put the button in the bottom-left corner,
  // under the click at (30, 30).
  rect.anchorMin = rect.anchorMax = {0, 0};
  rect.pivot = {0, 0};
  rect.sizeDelta = {60, 60};
  buttonObject.AddComponent<Engine::Image>();
  int presses = 0;
  buttonObject.AddComponent<Engine::Button>().onClick.AddListener([&] { ++presses; });
  backend.Step();
  Click({30, 30});
  // Shows that the button can be reached at all; otherwise the unchanged count under the dialog
  // would prove nothing.
  EXPECT_EQ(presses, 1);

  DialogUtils::showPopup("", "Busy", "+OK", callbacks);
  backend.Step();
  Click({30, 30});
  EXPECT_EQ(presses, 1);
}

TEST(PluginPopupLayoutTest, ButtonsAreSizedToTheirLabels) {
  struct Case {
    const char* name;
    std::vector<float> labels;
    float width;
    // Each place is x, y and width. Labels of 140 and 40 need 168 and 68 with their margins. The
    // gap leaves 280 of 288, and the spare 44 is split evenly, giving 190 and 90, with the second
    // button at 190 + 8 = 198.
    std::vector<ButtonPlace> expected;
  };
  // 8 between buttons, 14 each side of a label, 64 at least.
  const Case cases[] = {
      {"short labels share the row alike", {30, 20}, 288, {{0, 0, 140}, {148, 0, 140}}},
      {"a lone button spans the row", {200}, 288, {{0, 0, 288}}},
      {"a long label takes its width, the rest is shared",
       {140, 40},
       288,
       {{0, 0, 190}, {198, 0, 90}}},
      {"three buttons that fit no row go one under the other",
       {140, 40, 60},
       288,
       {{0, 0, 288}, {0, 48, 288}, {0, 96, 288}}},
      {"a label wider than the room still gets the whole width", {400}, 288, {{0, 0, 288}}},
      {"no buttons", {}, 288, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In the stacked case the labels need 168 + 68 + 88 plus two gaps of 8, which is 340 and more
    // than 288. Each button then takes the whole width, in rows 48 apart.
    EXPECT_EQ(PlaceButtons(c.labels, c.width), c.expected);
  }
}

// The dialog's parts on screen, from the texts the real text backend measured.
class PluginPopupLayout : public PluginPopupTest,
                          public ::testing::WithParamInterface<Engine::Vector2Int> {
 protected:
  // The screen size is global, so it is put back before the base fixture cleans up.
  void TearDown() override {
    Engine::Screen::SetSize(_width, _height);
    PluginPopupTest::TearDown();
  }
  // Canvas corners of a named element: [0] bottom-left, [2] top-right.
  std::array<Vector2, 4> Corners(const std::string& name) const {
    for (auto* rect : host->topDialog()->GetComponentsInChildren<Engine::RectTransform>()) {
      if (rect->gameObject().name == name) return rect->GetCanvasCorners();
    }
    ADD_FAILURE() << "no element " << name;
    return {};
  }

 private:
  // Read when the fixture object is built, before the test body changes the size.
  int _width = Engine::Screen::width(), _height = Engine::Screen::height();
};

TEST_P(PluginPopupLayout, ALongTitleWrapsAboveTheMessageAndLabelsFitTheirButtons) {
  Engine::Screen::SetSize(GetParam().x, GetParam().y);
  DialogUtils::showPopup("Hello from the development server of the game",
                         "This message comes from the remote settings of lettergrove-api.",
                         "+Open the web page|-Close", callbacks);
  backend.Step();
  const auto title = Corners("Title"), message = Corners("Message"), panel = Corners("Panel");
  const Engine::Text* titleText = nullptr;
  for (auto* text : host->topDialog()->GetComponentsInChildren<Engine::Text>())
    if (text->gameObject().name == "Title") titleText = text;
  ASSERT_NE(titleText, nullptr);
  const float titleWidth = title[2].x - title[0].x;
  // Lays the title out again at the width it really got, which tells how many lines it takes and
  // how much height they need.
  const auto wrapped = titleText->Layout(titleText->fontSize, {titleWidth, 0}, titleWidth);
  EXPECT_GE(wrapped.lineCount, 2) << "the title is longer than one line";
  EXPECT_GE(title[2].y - title[0].y, wrapped.size.y) << "the title's lines fit its rect";
  EXPECT_GE(title[0].y - message[2].y, 8) << "room between the title and the message";
  for (const std::string name : {"Button Open the web page", "Button Close"}) {
    SCOPED_TRACE(name);
    const auto button = Corners(name);
    const Engine::Text* label = nullptr;
    // The label is found through its parent, since it is the button's object that carries the
    // title in its name.
    for (auto* text : host->topDialog()->GetComponentsInChildren<Engine::Text>())
      if (text->gameObject().parent() && text->gameObject().parent()->name == name) label = text;
    ASSERT_NE(label, nullptr);
    // A limit of a million units never forces a break, so this is the label's width on one line.
    // The button must exceed it by at least 16, or 8 on each side.
    const auto line = label->Layout(label->fontSize, {1e6f, 0}, 1e6f);
    EXPECT_EQ(
        label->Layout(label->fontSize, {button[2].x - button[0].x, 0}, button[2].x - button[0].x)
            .lineCount,
        1)
        << "the label does not wrap inside its button";
    EXPECT_GE(button[2].x - button[0].x, line.size.x + 16);
    EXPECT_LE(button[2].y, message[0].y) << "below the message";
    EXPECT_GE(button[0].x, panel[0].x);
    EXPECT_LE(button[2].x, panel[2].x);
    EXPECT_GE(button[0].y, panel[0].y);
  }
  const auto open = Corners("Button Open the web page"), close = Corners("Button Close");
  // Either arrangement is accepted because it depends on the window's width. As y grows upwards,
  // stacked means that the bottom edge of the first button is at or above the top edge of the
  // second.
  const bool sideBySide = open[2].x <= close[0].x;
  const bool stacked = open[0].y >= close[2].y;
  EXPECT_TRUE(sideBySide || stacked) << "the buttons do not overlap";
}

// Two upright windows and one wide one, so the same texts are laid out with little room and with
// plenty.
INSTANTIATE_TEST_SUITE_P(Windows, PluginPopupLayout,
                         ::testing::Values(Engine::Vector2Int{360, 560},
                                           Engine::Vector2Int{480, 800},
                                           Engine::Vector2Int{1920, 1080}));

TEST_F(PluginPopupTest, MoreThanThreeButtonsOrAMissingCallbacksObjectFail) {
  EXPECT_THROW(DialogUtils::showPopup("", "m", "+A|-B|=C|?D", callbacks), std::invalid_argument);
  EXPECT_THROW(DialogUtils::showPopup("", "m", "+A", nullptr), std::invalid_argument);
  // A refused request must leave no dialog open, whether it had four buttons or no callbacks
  // object.
  EXPECT_EQ(host->openCount(), 0);
}

}  // namespace
