// Reading UTF-8: the one decoder every layer uses for text from outside.
#pragma once

#include <string>
#include <string_view>

namespace Tamsel::Utf8 {

// UTF-8 to UTF-16. Each maximal subpart of an ill-formed sequence (the longest start of a
// well-formed sequence, or else one byte) becomes one U+FFFD, as the Unicode standard recommends:
// a stray continuation byte, a sequence cut short, a lead byte that is never valid (C0, C1,
// F5-FF), and a first continuation byte outside the lead's range (an overlong form, an encoded
// surrogate, a value above U+10FFFF), so E0 80 80 reads as three. Every byte string has exactly
// one reading, and the result never has more code units than the text has bytes.
std::u16string ToUtf16(std::string_view text);

}  // namespace Tamsel::Utf8
