// The characters a lexicon's letter indexes stand for: 0-25 are "A"-"Z", 26-31 come from a map
// file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tamsel::WordSearch {

// A letter map file holds one line per extra letter, "INDEX<TAB>CHAR", with INDEX 26-31 and CHAR
// one UTF-8 encoded character. Blank lines are ignored. The file lives beside its lexicon with the
// suffix ".letters" (LettersFileSuffix).
class LetterMap {
 public:
  static constexpr int LetterCount = 32;
  static constexpr int FirstExtraIndex = 26;
  static constexpr std::string_view LettersFileSuffix = ".letters";

  // "A" to "Z" only; indexes 26-31 unmapped.
  LetterMap();

  // Parses map file text; throws std::invalid_argument naming the line on any fault.
  static LetterMap Parse(std::string_view text);

  // Text of a map file for this map (the mapped extra letters, in index order).
  std::string Serialize() const;

  // Maps `index` (26-31) to `utf8Char`; throws std::invalid_argument when the index is out of
  // range, the text is not one UTF-8 character, is an ASCII letter or is already mapped.
  void Set(int index, std::string_view utf8Char);

  bool IsMapped(int index) const;

  // UTF-8 text of a letter index; an unmapped 26-31 shows as the character with code 65 + index.
  const std::string& Display(int index) const;

  // Letter index of one UTF-8 character, or -1 when it is not a letter of this map.
  int IndexOf(std::string_view utf8Char) const;

  // Splits UTF-8 `word` into letter indexes. Returns false, with the offending character (or the
  // bad bytes) in `badChar`, when a character is not a letter of this map or the UTF-8 is broken.
  bool Encode(std::string_view word, std::vector<std::uint8_t>& out,
              std::string* badChar = nullptr) const;

  // Turns a lexicon string (characters with codes 65-96) into UTF-8; other characters pass through.
  std::string Decode(std::string_view lexWord) const;

  // Length in bytes of the UTF-8 character starting at text[pos], or 0 when the bytes are not
  // well-formed UTF-8.
  static std::size_t Utf8Length(std::string_view text, std::size_t pos);

 private:
  std::array<std::string, LetterCount> _display;
  std::array<bool, LetterCount> _mapped{};
};

}  // namespace Tamsel::WordSearch
