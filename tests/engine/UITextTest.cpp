// Colour mark-up into runs, text layout (breaks, wrapping, alignment) and labels' draw commands.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>

#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/DrawListBuilder.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextLayout.h"
#include "platform/engine/TextMarkup.h"

using namespace Engine;

namespace {

// Every character advances half the pixel size; lines are 1.25 pixel sizes high.
class HalfEmBackend : public ITextBackend {
 public:
  // The font name is ignored and the height does not depend on the text, so an empty string still
  // has a line's height. Three characters at 10 px measure 15 x 12.5.
  Vector2 Measure(const std::string&, float pixelSize, const std::string& text) override {
    int n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte character
    // such as "\xC3\xA9" counts once.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return {static_cast<float>(n) * pixelSize / 2, pixelSize * 1.25f};
  }
  float Ascent(const std::string&, float pixelSize) override { return pixelSize; }
};

// Installs the backend for a scope. The backend is global state held by pointer, and the
// destructor's body runs before backend_ is destroyed, so the pointer is cleared while its target
// still exists.
class TextBackendScope {
 public:
  TextBackendScope() { SetTextBackend(&backend_); }
  ~TextBackendScope() { SetTextBackend(nullptr); }

 private:
  HalfEmBackend backend_;
};

// The same colour as #0A141E, which the merging case below relies on.
constexpr Color32 kBase{10, 20, 30, 255};
// What the short form #44C expands to: each digit is doubled and the alpha is full.
constexpr Color32 kBlue{0x44, 0x44, 0xCC, 255};

// A tag that parses is removed and changes the colour; one that does not stays in the text
// character for character. After a rejected opening tag no colour is open, so its closing tag is
// kept as text too.
TEST(UITextMarkup, ParsesColourTagsIntoRuns) {
  struct Case {
    std::string name, text;
    std::vector<TextRun> runs;
  };
  const std::vector<Case> cases = {
      {"counter",
       "Found <color=#44C>3</color> / 14",
       {{"Found ", kBase}, {"3", kBlue}, {" / 14", kBase}}},
      {"six digits", "<color=#FF8000>hot</color>", {{"hot", {255, 128, 0, 255}}}},
      {"eight digits",
       "<color=#10203040>dim</color>x",
       {{"dim", {0x10, 0x20, 0x30, 0x40}}, {"x", kBase}}},
      {"four digits", "<color=#F008>a</color>", {{"a", {255, 0, 0, 0x88}}}},
      {"lower-case hex and tag case", "<COLOR=#44c>3</Color>", {{"3", kBlue}}},
      {"quoted value", "<color=\"#44C\">3</color>", {{"3", kBlue}}},
      {"nested tags return outward",
       "a<color=#F00>b<color=#0F0>c</color>d</color>e",
       {{"a", kBase},
        {"b", {255, 0, 0, 255}},
        {"c", {0, 255, 0, 255}},
        {"d", {255, 0, 0, 255}},
        {"e", kBase}}},
      {"unclosed tag runs to the end", "x<color=#44C>yz", {{"x", kBase}, {"yz", kBlue}}},
      {"stray closing tag is text", "a</color>b", {{"a</color>b", kBase}}},
      {"bad colour is text", "<color=#12>x</color>", {{"<color=#12>x</color>", kBase}}},
      {"named colour is text", "<color=red>x</color>", {{"<color=red>x</color>", kBase}}},
      {"other tags are text", "<b>bold</b> 3 < 4", {{"<b>bold</b> 3 < 4", kBase}}},
      {"unterminated tag is text", "<color=#44C", {{"<color=#44C", kBase}}},
      {"empty runs are dropped", "<color=#FFF></color>ab", {{"ab", kBase}}},
      {"same colours merge", "a<color=#0A141E>b</color>c", {{"abc", kBase}}},
      {"empty text", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing whole vectors checks the number of runs as well as their text and colour, so an
    // extra empty run or a missed merge fails.
    EXPECT_EQ(ParseColorMarkup(c.text, kBase), c.runs);
  }
  EXPECT_EQ(StripColorMarkup("Found <color=#44C>3</color> / 14"), "Found 3 / 14");
}

TEST(UITextMarkup, ArbitraryPiecesKeepTheRunInvariants) {
  // Mixtures of tag fragments, broken tags and text: runs are never empty, neighbours differ in
  // colour, and the text of the runs is the input less the tags that were taken.
  const char* pieces[] = {
      "<color=#44C>", "</color>", "<color=",          "#44C", ">", "<",  "</",
      "color",        "=#F00>",   "<color=\"#0F0\">", "ab",   " ", "\n", "<color=#10203040>",
      "</COLOR>",     "\xC3\xA9"};
  std::mt19937 random(12345);  // fully specified, so the same strings everywhere
  for (int i = 0; i < 2000; ++i) {
    std::string text;
    // Gives 0 to 11 pieces, so the empty string is among the inputs and must yield no runs.
    const int n = static_cast<int>(random() % 12);
    for (int k = 0; k < n; ++k) text += pieces[random() % std::size(pieces)];
    const std::vector<TextRun> runs = ParseColorMarkup(text, kBase);
    std::string joined;
    for (std::size_t r = 0; r < runs.size(); ++r) {
      EXPECT_FALSE(runs[r].text.empty()) << text;
      if (r > 0) {
        // Two neighbours of one colour would mean that a merge was missed, for example around a
        // tag pair with nothing between.
        EXPECT_FALSE(runs[r].color == runs[r - 1].color) << text;
      }
      joined += runs[r].text;
    }
    EXPECT_LE(joined.size(), text.size()) << text;
    // Both functions must agree on which tags count as markup; if one accepted a tag that the
    // other kept as text, the strings would differ.
    EXPECT_EQ(joined, StripColorMarkup(text)) << text;
    // Without '<' no tag can begin, so pieces such as "#44C" or ">" are plain text and the whole
    // input comes back as a single base-coloured run.
    if (text.find('<') == std::string::npos && !text.empty()) {
      ASSERT_EQ(runs.size(), 1u) << text;
      EXPECT_EQ(runs[0].text, text);
    }
  }
}

// The rejected strings cover a missing '#', digit counts between the accepted lengths, non-hex
// letters and a trailing space: the whole string has to match, not just its start.
TEST(UITextMarkup, HexColours) {
  EXPECT_EQ(ParseHexColor("#44C"), (Color32{0x44, 0x44, 0xCC, 255}));
  EXPECT_EQ(ParseHexColor("#abcdef"), (Color32{0xAB, 0xCD, 0xEF, 255}));
  for (const char* bad :
       {"", "#", "44C", "#44", "#44CC4", "#GGG", "#1234567", "#123456789", "#44C "}) {
    EXPECT_FALSE(ParseHexColor(bad).has_value()) << bad;
  }
}

// The options object is reused and changed step by step, so each later block inherits the pixel
// size and box set at the top.
TEST(UITextLayout, BreaksWrapsAndAligns) {
  TextBackendScope metrics;
  TextLayoutOptions o;
  o.pixelSize = 10;  // 5 px per character, 12.5 px lines
  o.boxSize = {40, 100};
  o.wordWrap = true;

  // "alpha beta gamma" in 40 px (8 characters): "alpha" / "beta" / "gamma".
  TextLayoutResult r = LayoutText({{"alpha beta gamma", kBase}}, o);
  // "alpha beta" and "beta gamma" are 10 characters each, or 50 px, so neither pair fits in 40.
  // The space at a break belongs to neither line's run. The size checks are fatal because the
  // lines below index into the runs.
  ASSERT_EQ(r.lineCount, 3);
  ASSERT_EQ(r.runs.size(), 3u);
  EXPECT_EQ(r.runs[0].text, "alpha");
  EXPECT_EQ(r.runs[1].text, "beta");
  EXPECT_EQ(r.runs[2].text, "gamma");
  EXPECT_FLOAT_EQ(r.runs[1].offset.y, 12.5f);
  EXPECT_FLOAT_EQ(r.size.y, 37.5f);

  // A word wider than the box stays whole.
  r = LayoutText({{"extraordinary ok", kBase}}, o);
  ASSERT_EQ(r.runs.size(), 2u);
  EXPECT_EQ(r.runs[0].text, "extraordinary");
  // 13 characters at 5 px: the reported size may exceed the box's 40.
  EXPECT_FLOAT_EQ(r.size.x, 65);

  // Without wrapping only line breaks start lines; centred in the box both ways.
  o.wordWrap = false;
  o.alignment = TextAnchor::MiddleCenter;
  r = LayoutText({{"ab\nabcd", kBase}}, o);
  ASSERT_EQ(r.runs.size(), 2u);
  EXPECT_FLOAT_EQ(r.runs[0].offset.x, 15);  // (40 - 10) / 2
  EXPECT_FLOAT_EQ(r.runs[1].offset.x, 10);  // (40 - 20) / 2
  // Two lines of 12.5 make a block 25 high, which starts at 37.5 in a box of 100.
  EXPECT_FLOAT_EQ(r.runs[0].offset.y, (100 - 25) / 2.0f);

  // Lower-right, and an empty line in the middle counts.
  o.alignment = TextAnchor::LowerRight;
  r = LayoutText({{"a\n\nbb", kBase}}, o);
  // The empty line takes up height but produces no run, so an index into the runs is not a line
  // number.
  EXPECT_EQ(r.lineCount, 3);
  ASSERT_EQ(r.runs.size(), 2u);
  // "bb" is 10 px wide and ends at the right edge, so it starts at 40 - 10; the last line starts
  // one line height above the bottom.
  EXPECT_FLOAT_EQ(r.runs[1].offset.x, 30);
  EXPECT_FLOAT_EQ(r.runs[1].offset.y, 100 - 12.5f);
}

// Offsets accumulate across colour changes within a line: six characters take 30 px, and the "3"
// moves the next run to 35.
TEST(UITextLayout, ColouredSegmentsFollowEachOther) {
  TextBackendScope metrics;
  TextLayoutOptions o;
  o.pixelSize = 10;
  const TextLayoutResult r =
      LayoutText(ParseColorMarkup("Found <color=#44C>3</color> / 14", kBase), o);
  ASSERT_EQ(r.runs.size(), 3u);
  EXPECT_FLOAT_EQ(r.runs[0].offset.x, 0);
  EXPECT_FLOAT_EQ(r.runs[1].offset.x, 30);  // after "Found "
  EXPECT_FLOAT_EQ(r.runs[2].offset.x, 35);
  EXPECT_EQ(r.runs[1].color, kBlue);

  // Wrapping inside a coloured word keeps the colours of its parts.
  TextLayoutOptions narrow = o;
  narrow.wordWrap = true;
  // Room for 6 characters. "abcd ef" needs 7, so it breaks at the space, and "abcd" stays one word
  // although it is two runs. The zero height does not cut lines off.
  narrow.boxSize = {30, 0};
  const TextLayoutResult w =
      LayoutText(ParseColorMarkup("ab<color=#44C>cd</color> ef", kBase), narrow);
  ASSERT_EQ(w.runs.size(), 3u);
  EXPECT_EQ(w.runs[0].text, "ab");
  EXPECT_EQ(w.runs[1].text, "cd");
  EXPECT_EQ(w.runs[1].color, kBlue);
  EXPECT_EQ(w.runs[2].text, "ef");
  EXPECT_FLOAT_EQ(w.runs[2].offset.y, 12.5f);
}

// A label in a canvas at scale 2, so layout happens in units and drawing in pixels: 10 units of
// font size are drawn as 20 px.
class UITextLabel : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(480, 800);
    GameObject& root = scene.CreateGameObject("Canvas");
    root.AddComponent<Canvas>().scaleFactor = 2;
    GameObject& o = scene.CreateGameObject("Counter", root);
    RectTransform& r = o.AddComponent<RectTransform>();
    r.anchorMin = r.anchorMax = {0, 1};
    r.pivot = {0, 1};
    r.anchoredPosition = {10, -10};  // top-left at canvas (10, 390): pixels (20, 20)
    r.sizeDelta = {200, 30};
    label = &o.AddComponent<Text>();
    label->fontSize = 10;
    label->color = Color::FromColor32(kBase);
    label->text = "Found <color=#44C>3</color> / 14";
  }

  // Builds the whole draw list afresh on each call, so a change to the label shows up in the next
  // call. Commands of other kinds are skipped, and the texts are copied out in drawing order.
  std::vector<DrawText> Texts() {
    DrawList list;
    BuildDrawList(scene, list);
    std::vector<DrawText> out;
    for (const DrawCommand& c : list.commands) {
      if (const auto* t = std::get_if<DrawText>(&c)) out.push_back(*t);
    }
    return out;
  }

  // Declared before the scene, so the backend is installed before any label exists and is removed
  // only after the scene has been destroyed.
  TextBackendScope metrics;
  Scene scene;
  Text* label = nullptr;
};

// One command is drawn per coloured run. Characters advance 10 px at a pixel size of 20, so "3"
// starts 6 characters and " / 14" 7 characters after the label's left edge at 20.
TEST_F(UITextLabel, MarkedUpNumberIsDrawnInItsColour) {
  const std::vector<DrawText> texts = Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "Found ");
  EXPECT_EQ(texts[1].text, "3");
  EXPECT_EQ(texts[2].text, " / 14");
  EXPECT_EQ(texts[0].color, kBase);
  EXPECT_EQ(texts[1].color, kBlue);
  EXPECT_EQ(texts[2].color, kBase);
  for (const DrawText& t : texts) {
    EXPECT_FLOAT_EQ(t.pixelSize, 20);  // 10 units at scale 2
    // Pixel y runs downwards: the label's top is 10 units below the canvas top of 400, which is 20
    // pixels.
    EXPECT_NEAR(t.position.y, 20, 1e-4);
    EXPECT_FLOAT_EQ(t.rotationDegrees, 0);
  }
  EXPECT_NEAR(texts[0].position.x, 20, 1e-4);
  EXPECT_NEAR(texts[1].position.x, 20 + 6 * 10, 1e-4);
  EXPECT_NEAR(texts[2].position.x, 20 + 7 * 10, 1e-4);
}

// Tint and group alpha also apply to colours set by tags: 0x44 halves to 0x22, 0xCC to 0x66, and
// 255 * 0.5 = 127.5 rounds to 128.
TEST_F(UITextLabel, GroupAlphaAndTintFadeEveryRun) {
  label->gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
  label->tint = {0.5f, 0.5f, 0.5f, 1};
  const std::vector<DrawText> texts = Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1].color, (Color32{0x22, 0x22, 0x66, 128}));
  EXPECT_EQ(texts[0].color.a, 128);

  // With rich text off the tags are ordinary characters, so there is one run and it shows the
  // markup.
  label->richText = false;
  const std::vector<DrawText> plain = Texts();
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].text, "Found <color=#44C>3</color> / 14");
}

// Glyph advances that do not scale with the size, as hinted fonts' do not: 5 units per
// character at 10 px, but 12 pixels at 20 px.
class HintedBackend : public ITextBackend {
 public:
  Vector2 Measure(const std::string&, float pixelSize, const std::string& text) override {
    const float advance = pixelSize < 15 ? pixelSize / 2 : pixelSize * 0.6f;
    return {static_cast<float>(text.size()) * advance, pixelSize * 1.25f};
  }
  float Ascent(const std::string&, float pixelSize) override { return pixelSize; }
};

// Line breaks must come from the layout in units. "ab cd" is exactly 25 units wide, but 60 pixels
// when drawn in a box of 50, so wrapping again at the drawn size would split it.
TEST_F(UITextLabel, LinesBreakAsTheLayoutMeasuredThem) {
  HintedBackend hinted;
  SetTextBackend(&hinted);
  label->text = "ab cd\n\nef gh";
  label->gameObject().GetComponent<RectTransform>()->sizeDelta = {25, 100};  // "ab cd" just fits
  const std::vector<DrawText> texts = Texts();
  // Removed before the checks because a failed ASSERT returns at once, and the global pointer
  // would then outlive the local backend.
  SetTextBackend(nullptr);
  ASSERT_EQ(texts.size(), 2u) << "drawn at 20 px the lines are wider, but break where they fit";
  EXPECT_EQ(texts[0].text, "ab cd");
  EXPECT_EQ(texts[1].text, "ef gh");
  // The second text is two line steps below the first, each 20 * 1.25 = 25 px, because the empty
  // line between them draws nothing but keeps its place.
  EXPECT_NEAR(texts[1].position.y - texts[0].position.y, 2 * 25, 1e-3) << "the empty line stays";

  label->text = "abc def ghi";  // wraps at 25 units: "abc" / "def" / "ghi"
  SetTextBackend(&hinted);
  const std::vector<DrawText> wrapped = Texts();
  SetTextBackend(nullptr);
  ASSERT_EQ(wrapped.size(), 3u);
  EXPECT_EQ(wrapped[2].text, "ghi");
}

// Tags do not count towards the width, which leaves 12 characters. The longer text fits 40
// characters to a line: it breaks after "eight" at 39, and the remaining 31 form the second line.
TEST_F(UITextLabel, PreferredSizeIsTheUnwrappedText) {
  label->CalculateLayoutInputHorizontal();
  label->CalculateLayoutInputVertical();
  EXPECT_FLOAT_EQ(label->preferredWidth(), 12 * 5);  // "Found 3 / 14" at 10 units
  EXPECT_FLOAT_EQ(label->preferredHeight(), 12.5f);
  label->text = "one two three four five six seven eight nine ten eleven twelve thirteen";
  label->CalculateLayoutInputVertical();  // wraps at the label's 200 units
  EXPECT_FLOAT_EQ(label->preferredHeight(), 12.5f * 2);
}

// Counts the questions that reach it, and answers with a width it can be told to change.
class CountingBackend : public ITextBackend {
 public:
  // The width ignores the pixel size, so a test can change the advance alone and tell from the
  // result whether an answer is fresh or kept.
  Vector2 Measure(const std::string&, float pixelSize, const std::string& text) override {
    ++measures;
    return {static_cast<float>(text.size()) * advance, pixelSize};
  }
  float Ascent(const std::string&, float pixelSize) override {
    ++ascents;
    return pixelSize;
  }
  int measures = 0, ascents = 0;
  float advance = 5;
};

// Goes through TextBackend(), which answers repeated questions without passing them on; the
// counters show which ones reached the installed backend.
TEST(UITextMetrics, AnswersAreKeptByFontSizeAndText) {
  CountingBackend counting;
  SetTextBackend(&counting);
  ITextBackend& metrics = TextBackend();
  EXPECT_FLOAT_EQ(metrics.Measure("Sans", 10, "abc").x, 15);
  EXPECT_FLOAT_EQ(metrics.Measure("Sans", 10, "abc").x, 15);
  EXPECT_EQ(counting.measures, 1);
  // Each of font (with its style), size and text makes another question.
  metrics.Measure("Sans Bold", 10, "abc");
  metrics.Measure("Sans", 11, "abc");
  metrics.Measure("Sans", 10, "abcd");
  // Empty text is a question of its own and is kept like the others, bringing the total to 1 + 4.
  metrics.Measure("Sans", 10, "");
  EXPECT_EQ(counting.measures, 5);
  metrics.Ascent("Sans", 10);
  metrics.Ascent("Sans", 10);
  EXPECT_EQ(counting.ascents, 1);
  // Bounded: after many other texts the first one is asked again.
  for (int i = 0; i < 10000; ++i) metrics.Measure("Sans", 10, "t" + std::to_string(i));
  // Read after the loop, so the difference of one below belongs to "abc" alone and shows that its
  // answer had been dropped.
  const int before = counting.measures;
  metrics.Measure("Sans", 10, "abc");
  EXPECT_EQ(counting.measures, before + 1);
  // Installing a backend, even the same one, drops what was kept.
  counting.advance = 7;
  SetTextBackend(&counting);
  // Three characters at the new advance give 21; an answer kept from before would still be 15.
  EXPECT_FLOAT_EQ(TextBackend().Measure("Sans", 10, "abc").x, 21);
  SetTextBackend(nullptr);
}

// Checks both sides of keeping a layout: unchanged input costs no measuring, and a change to any
// input tested here reaches the next draw. The changes accumulate, so later steps run with the
// earlier colour, alignment and font.
TEST_F(UITextLabel, KeptLayoutFollowsEveryInput) {
  CountingBackend counting;
  SetTextBackend(&counting);
  label->richText = false;
  label->text = "ab";
  ASSERT_EQ(Texts().size(), 1u);
  // Taken after the first draw, which has to measure; the second draw must leave it unchanged.
  const int measured = counting.measures;
  const std::vector<DrawText> again = Texts();
  EXPECT_EQ(counting.measures, measured) << "an unchanged label is not laid out again";
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].text, "ab");
  // Every input the layout reads changes what is drawn.
  label->text = "abc";
  EXPECT_EQ(Texts().at(0).text, "abc");
  label->color = Color::FromColor32(kBlue);
  EXPECT_EQ(Texts().at(0).color, kBlue);
  // Recorded before the alignment changes, since the test needs a left-aligned position to compare
  // with.
  const float left = Texts().at(0).position.x;
  label->alignment = TextAnchor::UpperRight;
  EXPECT_GT(Texts().at(0).position.x, left);
  label->fontSize = 20;
  // 20 units at the canvas scale of 2.
  EXPECT_FLOAT_EQ(Texts().at(0).pixelSize, 40);
  label->font = "Serif";
  EXPECT_EQ(Texts().at(0).font, "Serif");
  label->text = "abc def ghi jkl";
  label->gameObject().GetComponent<RectTransform>()->sizeDelta = {30, 100};
  // 15 characters at 5 units need 75, far more than the 30 available. Turning wrapping off below
  // brings the single line back in the same box.
  EXPECT_GT(Texts().size(), 1u) << "a narrower box wraps";
  label->wordWrap = false;
  EXPECT_EQ(Texts().size(), 1u);
  // New metrics lay it out again.
  label->CalculateLayoutInputHorizontal();
  const float width = label->preferredWidth();
  counting.advance = 10;
  // The backend has to be installed again: changing the advance alone would leave answers measured
  // at 5 in use. With it the same text comes out twice as wide.
  SetTextBackend(&counting);
  label->CalculateLayoutInputHorizontal();
  EXPECT_FLOAT_EQ(label->preferredWidth(), width * 2);
  SetTextBackend(nullptr);
}

}  // namespace
