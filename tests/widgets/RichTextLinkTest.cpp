// Rich-text links: the mark-up's link runs and a click on a link opening it through the safe
// opener.
#include <gtest/gtest.h>

#include "app/widgets/RichTextLinkOpener.h"
#include "platform/Log.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextMarkup.h"
#include "platform/system/Application.h"
#include "tests/widgets/WidgetTestSupport.h"

namespace WidgetTests {
namespace {

using Engine::Color32;
using Engine::TextRun;

// Checks links in rich text, first in the parser alone and then by clicking. ParseColorMarkup must
// cut a string into runs that carry colour and link separately. The fixture lays a label out on
// the canvas, looks up where a link run lies and clicks there. Its URL spawner just records
// addresses in `opened`, so nothing is launched, and log warnings show a refusal.
TEST(RichTextMarkup, LinksSplitRunsWithoutChangingTheirColour) {
  const Color32 ink{10, 20, 30, 255}, red{255, 0, 0, 255};
  EXPECT_EQ(Engine::ParseColorMarkup(
                "See <link=\"https://a.example/x\">this <color=#F00>page</color></link>.", ink),
            (std::vector<TextRun>{{"See ", ink, ""},
                                  {"this ", ink, "https://a.example/x"},
                                  {"page", red, "https://a.example/x"},
                                  {".", ink, ""}}));
  // A closing tag without an opening one, and an opening tag that is never finished, stay in the
  // text as written.
  EXPECT_EQ(Engine::ParseColorMarkup("a</link>b<link=unclosed", ink),
            (std::vector<TextRun>{{"a</link>b<link=unclosed", ink, ""}}));
  EXPECT_EQ(Engine::StripColorMarkup("<link=id>x</link>y"), "xy");
}

class RichTextLinkTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    // The callback captures the fixture, so TearDown has to replace it before the fixture is
    // destroyed.
    Engine::Application::SetUrlSpawner([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    Engine::GameObject& object = Element("Label", {200, 200}, {360, 40});
    // Element gives every object an Image; it is removed here to make way for the Text.
    scene.Destroy(*object.GetComponent<Engine::Image>());
    label = &object.AddComponent<Engine::Text>();
    label->fontSize = 20;
    label->wordWrap = false;
    object.AddComponent<Tamsel::RichTextLinkOpener>();
    // Runs a frame so the label is set up before the first click.
    Frame();
  }
  void TearDown() override {
    Engine::Application::SetUrlSpawner({});
    UIFixture::TearDown();
  }
  // The first x along the label's middle line (screen pixels) over a link, or -1.
  float FirstLinkX() const {
    // The label spans 20 to 380 on the screen. FindLinkAt takes points relative to its centre,
    // hence x - 200.
    for (float x = 21; x < 380; x += 1) {
      if (!label->FindLinkAt({x - 200, 0}).empty()) return x;
    }
    return -1;
  }
  // The screen x of the middle of the laid-out run that reads `text`, or -1.
  float RunMiddleX(const std::string& text) const {
    // The rectangle is relative to the label's centre too: r.x is -180, so a run at offset 0 with
    // width 60 has its middle at 200 - 180 + 30 = 50.
    const Engine::Rect r = label->rectTransform()->rect();
    const Engine::TextLayoutResult layout =
        label->Layout(label->fontSize, {r.width, r.height}, r.width);
    for (const Engine::TextLayoutRun& run : layout.runs)
      if (run.text == text) return 200 + r.x + run.offset.x + run.width / 2;
    return -1;
  }

  Engine::Text* label = nullptr;
  std::vector<std::string> opened;
};

TEST_F(RichTextLinkTest, AClickOnTheLinkOpensItAndBesideItNothing) {
  label->text = "Read the <link=\"https://example.org/privacy\">privacy policy</link>";
  const float x = FirstLinkX();
  ASSERT_GT(x, 60) << "the link comes after the plain words";
  Click({25, 200});  // on "Read"
  EXPECT_TRUE(opened.empty());
  Click({x + 5, 200});
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy"});
}

TEST_F(RichTextLinkTest, ALinkTheOpenerRefusesIsNotOpened) {
  std::vector<std::string> warnings;
  const Engine::LogSubscription subscription =
      Engine::Log::Subscribe([&](const Engine::LogMessage& m) {
        if (m.type == Engine::LogType::Warning) warnings.push_back(m.condition);
      });
  struct Case {
    const char* text;
    const char* run;      // clicked in its middle
    const char* warning;  // the opener's one line, or nothing when there is no link to open
  };
  // The first address reaches the opener and is refused with a warning; the empty one counts as no
  // link, so the click logs nothing.
  const Case cases[] = {
      {"<link=\"file:///etc/passwd\">local file</link> and more", "local file", "OpenURL refused"},
      {"<link=\"\">empty</link>", "empty", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    label->text = c.text;
    warnings.clear();
    const float x = RunMiddleX(c.run);
    // Fails for the -1 of a run that was not found as well.
    ASSERT_GT(x, 20) << "the run is laid out on the label";
    Click({x, 200});
    EXPECT_TRUE(opened.empty());
    if (c.warning) {
      ASSERT_EQ(warnings.size(), 1u) << "the click reached the opener";
      // rfind from position 0 matches at the start only, so this asks whether the warning begins
      // with the expected words.
      EXPECT_EQ(warnings[0].rfind(c.warning, 0), 0u) << warnings[0];
    } else {
      EXPECT_TRUE(warnings.empty()) << warnings.front();
    }
  }
}

}  // namespace
}  // namespace WidgetTests
