// The UTF-8 decoder: well-formed text and one U+FFFD for each maximal ill-formed subpart.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/base/Utf8.h"

namespace {

using namespace std::string_view_literals;

TEST(Utf8, EachMaximalIllFormedSubpartBecomesOneReplacement) {
  struct Case {
    std::string_view bytes;
    std::u16string expected;
  } cases[] = {
      // Well-formed: every length, the range ends and a pair of surrogates.
      {""sv, u""},
      {"A"sv, u"A"},
      {"\x7F"sv, u"\x7F"},
      {"\xC2\x80"sv, u"\u0080"},
      {"\xDF\xBF"sv, u"\u07FF"},
      {"\xE0\xA0\x80"sv, u"\u0800"},
      {"\xE2\x82\xAC"sv, u"\u20AC"},
      {"\xED\x9F\xBF"sv, u"\uD7FF"},
      {"\xEE\x80\x80"sv, u"\uE000"},
      {"\xEF\xBF\xBF"sv, u"\uFFFF"},
      {"\xF0\x90\x80\x80"sv, u"\U00010000"},
      {"\xF4\x8F\xBF\xBF"sv, u"\U0010FFFF"},
      // A stray continuation byte, each one on its own.
      {"A\x80"
       "B"sv,
       u"A\uFFFDB"},
      {"\x80\xBF"sv, u"\uFFFD\uFFFD"},
      // Cut short: the started sequence is one part, at the end or before the next character.
      {"\xC3"sv, u"\uFFFD"},
      {"\xE2\x82"
       "A"sv,
       u"\uFFFDA"},
      {"\xF0\x9F\x98"sv, u"\uFFFD"},
      {"\xF0\x9F\x98\xC3\xA9"sv, u"\uFFFD\u00E9"},
      // Lead bytes that are never valid.
      {"\xC0\xAF"sv, u"\uFFFD\uFFFD"},
      {"\xC1\xBF"sv, u"\uFFFD\uFFFD"},
      {"\xF5\x80\x80\x80"sv, u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xFF"sv, u"\uFFFD"},
      // A first continuation byte outside the lead's range ends the part at the lead.
      {"\xE0\x80\x80"sv, u"\uFFFD\uFFFD\uFFFD"},            // overlong three-byte form
      {"\xED\xA0\x80"sv, u"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
      {"\xF0\x8F\xBF\xBF"sv, u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // overlong four-byte form
      {"\xF4\x90\x80\x80"sv, u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      // A later byte that is not a continuation: the started part, then that byte on its own.
      {"\xE2\x82\x41"sv, u"\uFFFDA"},
      {"\xF0\x9F\xC0\x80"sv, u"\uFFFD\uFFFD\uFFFD"},
      // The standard's own example of the practice.
      {"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64"sv,
       u"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    EXPECT_EQ(Tamsel::Utf8::ToUtf16(c.bytes), c.expected);
  }
}

}  // namespace
