// Letter map parsing, encoding of UTF-8 words to letter indexes and decoding for display.
#include "puzzle/LetterMap.h"

#include <charconv>
#include <stdexcept>

namespace Tamsel::WordSearch {

// Translates between UTF-8 text and small letter indexes, using a display string and a mapped flag
// for each index. The constructor fills in the fixed letters and gives the extra indexes
// placeholder strings without setting their flags. Parse adds the extra letters through Set, which
// makes all its checks before it changes the map. Encode cuts a word with Utf8Length and looks up
// each piece with IndexOf, while Decode goes straight to the display strings.
LetterMap::LetterMap() {
  for (int i = 0; i < LetterCount; ++i) _display[i] = std::string(1, static_cast<char>(65 + i));
  for (int i = 0; i < FirstExtraIndex; ++i) _mapped[i] = true;
}

std::size_t LetterMap::Utf8Length(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return 0;
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t len = 0;
  std::uint32_t cp = 0;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) {
    len = 2;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    len = 3;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    len = 4;
    cp = lead & 0x07;
  } else {
    return 0;
  }
  if (pos + len > text.size()) return 0;
  for (std::size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(text[pos + i]);
    if ((b & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: C3 84 starts as 3 and becomes 3 * 64 + 4 = 196,
    // U+00C4.
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not well-formed.
  static constexpr std::uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  // The bytes C0 80 decode to 0, below the two-byte minimum of 0x80, so they are refused as
  // overlong.
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

void LetterMap::Set(int index, std::string_view utf8Char) {
  if (index < FirstExtraIndex || index >= LetterCount)
    throw std::invalid_argument("letter index " + std::to_string(index) + " is not in 26-31");
  // Empty text needs its own test: Utf8Length gives 0 for it, which would equal its size.
  if (utf8Char.empty() || Utf8Length(utf8Char, 0) != utf8Char.size())
    throw std::invalid_argument("letter of index " + std::to_string(index) +
                                " is not one UTF-8 character");
  if (utf8Char.size() == 1) {
    const char c = utf8Char[0];
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
      throw std::invalid_argument("letter of index " + std::to_string(index) +
                                  " is an ASCII letter");
  }
  if (_mapped[index])
    throw std::invalid_argument("letter index " + std::to_string(index) + " mapped twice");
  // One character on two indexes would make IndexOf return the lower one only.
  if (IndexOf(utf8Char) >= 0)
    throw std::invalid_argument("letter " + std::string(utf8Char) + " mapped twice");
  _display[index] = std::string(utf8Char);
  _mapped[index] = true;
}

LetterMap LetterMap::Parse(std::string_view text) {
  LetterMap map;
  int lineNo = 0;
  while (!text.empty()) {
    // Counted before blank lines are skipped, so error messages give the line's real place in the
    // text.
    ++lineNo;
    const auto nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const auto where = "letter map line " + std::to_string(lineNo) + ": ";
    const auto tab = line.find('\t');
    if (tab == std::string_view::npos)
      throw std::invalid_argument(where + "expected INDEX<TAB>CHAR");
    int index = -1;
    const auto digits = line.substr(0, tab);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (ec != std::errc{} || end != digits.data() + digits.size())
      throw std::invalid_argument(where + "bad index '" + std::string(digits) + "'");
    try {
      map.Set(index, line.substr(tab + 1));
    } catch (const std::invalid_argument& e) {
      // Set does not know the line, so its message is rethrown with the line number in front.
      throw std::invalid_argument(where + e.what());
    }
  }
  return map;
}

std::string LetterMap::Serialize() const {
  std::string out;
  for (int i = FirstExtraIndex; i < LetterCount; ++i) {
    if (!_mapped[i]) continue;
    out += std::to_string(i);
    out += '\t';
    out += _display[i];
    out += '\n';
  }
  return out;
}

bool LetterMap::IsMapped(int index) const {
  return index >= 0 && index < LetterCount && _mapped[index];
}

const std::string& LetterMap::Display(int index) const {
  // at() throws std::out_of_range for an index outside the table, negative ones included.
  return _display.at(index);
}

int LetterMap::IndexOf(std::string_view utf8Char) const {
  // Only capitals are matched; there is no case folding, so "a" gives -1. The loop below must test
  // the mapped flag, because the placeholder of an unmapped 26 is "[" and would otherwise match
  // that character.
  if (utf8Char.size() == 1 && utf8Char[0] >= 'A' && utf8Char[0] <= 'Z') return utf8Char[0] - 'A';
  for (int i = FirstExtraIndex; i < LetterCount; ++i)
    if (_mapped[i] && _display[i] == utf8Char) return i;
  return -1;
}

bool LetterMap::Encode(std::string_view word, std::vector<std::uint8_t>& out,
                       std::string* badChar) const {
  // On failure `out` keeps the indexes found before the bad character, so use it only when the
  // result is true.
  out.clear();
  for (std::size_t pos = 0; pos < word.size();) {
    const std::size_t len = Utf8Length(word, pos);
    if (len == 0) {
      if (badChar) *badChar = "invalid UTF-8";
      return false;
    }
    const auto ch = word.substr(pos, len);
    const int index = IndexOf(ch);
    if (index < 0) {
      if (badChar) *badChar = std::string(ch);
      return false;
    }
    out.push_back(static_cast<std::uint8_t>(index));
    pos += len;
  }
  return true;
}

std::string LetterMap::Decode(std::string_view lexWord) const {
  std::string out;
  out.reserve(lexWord.size());
  for (const char c : lexWord) {
    // Code 66 gives index 1, "B", and 91 gives 26, the first extra letter; 97 gives 32 and is
    // copied as it stands. An unmapped index yields its placeholder, which is the same character
    // again.
    const int index = static_cast<unsigned char>(c) - 65;
    if (index >= 0 && index < LetterCount)
      out += _display[index];
    else
      out += c;
  }
  return out;
}

}  // namespace Tamsel::WordSearch
