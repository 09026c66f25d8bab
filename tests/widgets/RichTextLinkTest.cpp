// Rich-text links: the mark-up's link runs and a click on a link opening it through the safe
// opener.
#include <gtest/gtest.h>

#include "app/widgets/RichTextLinkOpener.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextMarkup.h"
#include "platform/system/Application.h"
#include "tests/widgets/WidgetTestSupport.h"

namespace WidgetTests {
namespace {

using Engine::Color32;
using Engine::TextRun;

TEST(RichTextMarkup, LinksSplitRunsWithoutChangingTheirColour) {
  const Color32 ink{10, 20, 30, 255}, red{255, 0, 0, 255};
  // The inner colour tag changes only the ink: "page" keeps the link target, #F00 expands to 255,
  // 0, 0, and the run after both closing tags returns to the base colour with no target.
  EXPECT_EQ(Engine::ParseColorMarkup(
                "See <link=\"https://a.example/x\">this <color=#F00>page</color></link>.", ink),
            (std::vector<TextRun>{{"See ", ink, ""},
                                  {"this ", ink, "https://a.example/x"},
                                  {"page", red, "https://a.example/x"},
                                  {".", ink, ""}}));
  // A closing tag with no opener and a tag that never ends stay as literal text, in one unsplit
  // run.
  EXPECT_EQ(Engine::ParseColorMarkup("a</link>b<link=unclosed", ink),
            (std::vector<TextRun>{{"a</link>b<link=unclosed", ink, ""}}));
  EXPECT_EQ(Engine::StripColorMarkup("<link=id>x</link>y"), "xy");
}

class RichTextLinkTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    // Records each URL instead of launching it; returning true reports success to the caller.
    Engine::Application::SetUrlSpawner([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    Engine::GameObject& object = Element("Label", {200, 200}, {360, 40});
    // Element() attaches an Image, which is removed so that the Text takes its place as the
    // object's graphic.
    scene.Destroy(*object.GetComponent<Engine::Image>());
    label = &object.AddComponent<Engine::Text>();
    label->fontSize = 20;
    label->wordWrap = false;
    object.AddComponent<Tamsel::RichTextLinkOpener>();
    Frame();
  }
  void TearDown() override {
    // The spawner holds a pointer to this fixture, which gtest destroys after each test, so it
    // must be cleared here.
    Engine::Application::SetUrlSpawner({});
    UIFixture::TearDown();
  }
  // The first x along the label's middle line (screen pixels) over a link, or -1.
  float FirstLinkX() const {
    // The label is 360 wide around x = 200, so it spans 20 to 380; subtracting 200 gives the
    // label's own coordinates, where y = 0 is the middle line.
    for (float x = 21; x < 380; x += 1) {
      if (!label->FindLinkAt({x - 200, 0}).empty()) return x;
    }
    return -1;
  }

  Engine::Text* label = nullptr;
  std::vector<std::string> opened;
};

TEST_F(RichTextLinkTest, AClickOnTheLinkOpensItAndBesideItNothing) {
  label->text = "Read the <link=\"https://example.org/privacy\">privacy policy</link>";
  const float x = FirstLinkX();
  // Stops the test if no link is found: -1 + 5 would click at x = 4, outside the label.
  ASSERT_GT(x, 60) << "the link comes after the plain words";
  Click({25, 200});  // on "Read"
  EXPECT_TRUE(opened.empty());
  Click({x + 5, 200});
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy"});
}

TEST_F(RichTextLinkTest, ALinkTheOpenerRefusesIsNotOpened) {
  label->text = "<link=\"file:///etc/passwd\">local file</link> and <link=\"\">empty</link>";
  Click({30, 200});
  const float x = FirstLinkX();
  // A result of -1 would mean the text held no link to find, and the empty list below would then
  // say nothing about refusal.
  EXPECT_GT(x, 0);
  EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace WidgetTests
