// LetterMap: map file parsing, its faults, and UTF-8 encoding and decoding of lexicon letters.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "puzzle/LetterMap.h"

namespace {

using Tamsel::WordSearch::LetterMap;

TEST(LetterMap, ParsesAndRoundTrips) {
  // The input mixes a CRLF ending, an empty line and a last line without a line break. Serialize
  // evens this out to one LF-ended line per mapping.
  const LetterMap map = LetterMap::Parse("26\t\xC3\x84\r\n\n27\t\xC3\x96\n28\t\xC3\x9C");
  EXPECT_EQ(map.Display(0), "A");
  EXPECT_EQ(map.Display(25), "Z");
  EXPECT_EQ(map.Display(26), "\xC3\x84");
  EXPECT_EQ(map.Display(28), "\xC3\x9C");
  EXPECT_TRUE(map.IsMapped(28));
  EXPECT_FALSE(map.IsMapped(29));
  // 65 + 29 = 94, the code of "^".
  EXPECT_EQ(map.Display(29), "^");  // unmapped: the character with code 65 + index
  EXPECT_EQ(map.Serialize(), "26\t\xC3\x84\n27\t\xC3\x96\n28\t\xC3\x9C\n");
  EXPECT_EQ(LetterMap::Parse(map.Serialize()).Serialize(), map.Serialize());
}

// Each text has one fault, and the message must name both the fault and the line.
TEST(LetterMap, RejectsBadFiles) {
  const struct {
    const char* text;
    const char* fault;
  } cases[] = {
      {"26", "INDEX<TAB>CHAR"},
      {"x\t\xC3\x84", "bad index"},
      {"25\t\xC3\x84", "not in 26-31"},
      {"32\t\xC3\x84", "not in 26-31"},
      {"26\t", "not one UTF-8 character"},
      {"26\t\xC3\x84\xC3\x96", "not one UTF-8 character"},
      {"26\t\xC3", "not one UTF-8 character"},
      {"26\t\xC0\x80", "not one UTF-8 character"},      // overlong
      {"26\t\xED\xA0\x80", "not one UTF-8 character"},  // surrogate
      {"26\tq", "ASCII letter"},
      {"26\t\xC3\x84\n26\t\xC3\x96", "mapped twice"},
      {"26\t\xC3\x84\n27\t\xC3\x84", "mapped twice"},
  };
  for (const auto& c : cases) {
    try {
      LetterMap::Parse(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("line"), std::string::npos) << e.what();
    }
  }
}

// Plain letters map to their distance from "A", so B is 1 and R is 17, while the two mapped
// characters give 26 and 27 although they take two bytes each. In lexicon strings index 27 is the
// backslash, code 65 + 27 = 92.
TEST(LetterMap, EncodesAndDecodesWords) {
  const LetterMap map = LetterMap::Parse("26\t\xC3\x84\n27\t\xC5\x81\n");
  std::vector<std::uint8_t> out;
  ASSERT_TRUE(map.Encode("B\xC3\x84R\xC5\x81", out));
  EXPECT_EQ(out, (std::vector<std::uint8_t>{1, 26, 17, 27}));

  std::string bad;
  // On failure the last argument receives the first character that has no index, with all its
  // bytes.
  EXPECT_FALSE(map.Encode("CAF\xC3\x89", out, &bad));
  EXPECT_EQ(bad, "\xC3\x89");
  // Lower case is not folded to upper case.
  EXPECT_FALSE(map.Encode("cat", out, &bad));
  EXPECT_EQ(bad, "c");
  EXPECT_FALSE(map.Encode("A\xFF", out, &bad));
  EXPECT_EQ(bad, "invalid UTF-8");

  // Lexicon strings carry index 26 as "[" (code 91); "." passes through.
  EXPECT_EQ(map.Decode("B[R\\."), "B\xC3\x84R\xC5\x81.");
}

}  // namespace
