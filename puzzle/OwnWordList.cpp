// Word list reading and folding of one's own words to a language's letters.
#include "puzzle/OwnWordList.h"

#include <algorithm>
#include <map>

namespace Tamsel::WordSearch {

namespace {

struct LatinLetter {
  char32_t code;
  char32_t upper;    // its capital (ß keeps itself: its capital is two letters)
  const char* base;  // the letters it folds to, "" when it has no base letter in A-Z
};

// The letters of Latin-1 and Latin Extended-A: capital and base letter (canonical decomposition
// less the combining marks), as the lexicon recipe folds them.
constexpr LatinLetter kLatin[] = {
    {0xC0, 0xC0, "A"},   {0xC1, 0xC1, "A"},   {0xC2, 0xC2, "A"},   {0xC3, 0xC3, "A"},
    {0xC4, 0xC4, "A"},   {0xC5, 0xC5, "A"},   {0xC6, 0xC6, ""},    {0xC7, 0xC7, "C"},
    {0xC8, 0xC8, "E"},   {0xC9, 0xC9, "E"},   {0xCA, 0xCA, "E"},   {0xCB, 0xCB, "E"},
    {0xCC, 0xCC, "I"},   {0xCD, 0xCD, "I"},   {0xCE, 0xCE, "I"},   {0xCF, 0xCF, "I"},
    {0xD0, 0xD0, ""},    {0xD1, 0xD1, "N"},   {0xD2, 0xD2, "O"},   {0xD3, 0xD3, "O"},
    {0xD4, 0xD4, "O"},   {0xD5, 0xD5, "O"},   {0xD6, 0xD6, "O"},   {0xD8, 0xD8, ""},
    {0xD9, 0xD9, "U"},   {0xDA, 0xDA, "U"},   {0xDB, 0xDB, "U"},   {0xDC, 0xDC, "U"},
    {0xDD, 0xDD, "Y"},   {0xDE, 0xDE, ""},    {0xDF, 0xDF, "SS"},  {0xE0, 0xC0, "A"},
    {0xE1, 0xC1, "A"},   {0xE2, 0xC2, "A"},   {0xE3, 0xC3, "A"},   {0xE4, 0xC4, "A"},
    {0xE5, 0xC5, "A"},   {0xE6, 0xC6, ""},    {0xE7, 0xC7, "C"},   {0xE8, 0xC8, "E"},
    {0xE9, 0xC9, "E"},   {0xEA, 0xCA, "E"},   {0xEB, 0xCB, "E"},   {0xEC, 0xCC, "I"},
    {0xED, 0xCD, "I"},   {0xEE, 0xCE, "I"},   {0xEF, 0xCF, "I"},   {0xF0, 0xD0, ""},
    {0xF1, 0xD1, "N"},   {0xF2, 0xD2, "O"},   {0xF3, 0xD3, "O"},   {0xF4, 0xD4, "O"},
    {0xF5, 0xD5, "O"},   {0xF6, 0xD6, "O"},   {0xF8, 0xD8, ""},    {0xF9, 0xD9, "U"},
    {0xFA, 0xDA, "U"},   {0xFB, 0xDB, "U"},   {0xFC, 0xDC, "U"},   {0xFD, 0xDD, "Y"},
    {0xFE, 0xDE, ""},    {0xFF, 0x178, "Y"},  {0x100, 0x100, "A"}, {0x101, 0x100, "A"},
    {0x102, 0x102, "A"}, {0x103, 0x102, "A"}, {0x104, 0x104, "A"}, {0x105, 0x104, "A"},
    {0x106, 0x106, "C"}, {0x107, 0x106, "C"}, {0x108, 0x108, "C"}, {0x109, 0x108, "C"},
    {0x10A, 0x10A, "C"}, {0x10B, 0x10A, "C"}, {0x10C, 0x10C, "C"}, {0x10D, 0x10C, "C"},
    {0x10E, 0x10E, "D"}, {0x10F, 0x10E, "D"}, {0x110, 0x110, ""},  {0x111, 0x110, ""},
    {0x112, 0x112, "E"}, {0x113, 0x112, "E"}, {0x114, 0x114, "E"}, {0x115, 0x114, "E"},
    {0x116, 0x116, "E"}, {0x117, 0x116, "E"}, {0x118, 0x118, "E"}, {0x119, 0x118, "E"},
    {0x11A, 0x11A, "E"}, {0x11B, 0x11A, "E"}, {0x11C, 0x11C, "G"}, {0x11D, 0x11C, "G"},
    {0x11E, 0x11E, "G"}, {0x11F, 0x11E, "G"}, {0x120, 0x120, "G"}, {0x121, 0x120, "G"},
    {0x122, 0x122, "G"}, {0x123, 0x122, "G"}, {0x124, 0x124, "H"}, {0x125, 0x124, "H"},
    {0x126, 0x126, ""},  {0x127, 0x126, ""},  {0x128, 0x128, "I"}, {0x129, 0x128, "I"},
    {0x12A, 0x12A, "I"}, {0x12B, 0x12A, "I"}, {0x12C, 0x12C, "I"}, {0x12D, 0x12C, "I"},
    {0x12E, 0x12E, "I"}, {0x12F, 0x12E, "I"}, {0x130, 0x130, "I"}, {0x131, 0x49, "I"},
    {0x132, 0x132, ""},  {0x133, 0x132, ""},  {0x134, 0x134, "J"}, {0x135, 0x134, "J"},
    {0x136, 0x136, "K"}, {0x137, 0x136, "K"}, {0x138, 0x138, ""},  {0x139, 0x139, "L"},
    {0x13A, 0x139, "L"}, {0x13B, 0x13B, "L"}, {0x13C, 0x13B, "L"}, {0x13D, 0x13D, "L"},
    {0x13E, 0x13D, "L"}, {0x13F, 0x13F, ""},  {0x140, 0x13F, ""},  {0x141, 0x141, ""},
    {0x142, 0x141, ""},  {0x143, 0x143, "N"}, {0x144, 0x143, "N"}, {0x145, 0x145, "N"},
    {0x146, 0x145, "N"}, {0x147, 0x147, "N"}, {0x148, 0x147, "N"}, {0x149, 0x149, ""},
    {0x14A, 0x14A, ""},  {0x14B, 0x14A, ""},  {0x14C, 0x14C, "O"}, {0x14D, 0x14C, "O"},
    {0x14E, 0x14E, "O"}, {0x14F, 0x14E, "O"}, {0x150, 0x150, "O"}, {0x151, 0x150, "O"},
    {0x152, 0x152, ""},  {0x153, 0x152, ""},  {0x154, 0x154, "R"}, {0x155, 0x154, "R"},
    {0x156, 0x156, "R"}, {0x157, 0x156, "R"}, {0x158, 0x158, "R"}, {0x159, 0x158, "R"},
    {0x15A, 0x15A, "S"}, {0x15B, 0x15A, "S"}, {0x15C, 0x15C, "S"}, {0x15D, 0x15C, "S"},
    {0x15E, 0x15E, "S"}, {0x15F, 0x15E, "S"}, {0x160, 0x160, "S"}, {0x161, 0x160, "S"},
    {0x162, 0x162, "T"}, {0x163, 0x162, "T"}, {0x164, 0x164, "T"}, {0x165, 0x164, "T"},
    {0x166, 0x166, ""},  {0x167, 0x166, ""},  {0x168, 0x168, "U"}, {0x169, 0x168, "U"},
    {0x16A, 0x16A, "U"}, {0x16B, 0x16A, "U"}, {0x16C, 0x16C, "U"}, {0x16D, 0x16C, "U"},
    {0x16E, 0x16E, "U"}, {0x16F, 0x16E, "U"}, {0x170, 0x170, "U"}, {0x171, 0x170, "U"},
    {0x172, 0x172, "U"}, {0x173, 0x172, "U"}, {0x174, 0x174, "W"}, {0x175, 0x174, "W"},
    {0x176, 0x176, "Y"}, {0x177, 0x176, "Y"}, {0x178, 0x178, "Y"}, {0x179, 0x179, "Z"},
    {0x17A, 0x179, "Z"}, {0x17B, 0x17B, "Z"}, {0x17C, 0x17B, "Z"}, {0x17D, 0x17D, "Z"},
    {0x17E, 0x17D, "Z"}, {0x17F, 0x53, "S"},
};

// Letters a language leaves out of its lexicon rather than fold them: no letter index is left.
struct DroppedLetters {
  // Compared exactly, so language codes must be given in the same small letters as here.
  std::string_view language;
  // Capitals only, since IsDropped is handed the capital: "ż" (U+017C) reaches it as U+017B.
  std::u32string_view letters;
};
constexpr DroppedLetters kDropped[] = {{"pl", U"\u017B\u0179\u0143"}};  // Ż Ź Ń

// Searches by halving, so the rows of kLatin must stay in ascending order of code; a row out of
// place could make letters unfindable.
const LatinLetter* FindLatin(char32_t code) {
  const auto it = std::lower_bound(std::begin(kLatin), std::end(kLatin), code,
                                   [](const LatinLetter& l, char32_t c) { return l.code < c; });
  // lower_bound stops at the first row whose code is not smaller, so a hit must be told from a
  // gap: U+00D7 has no row and lands on 0xD8, which the comparison turns into null.
  return it != std::end(kLatin) && it->code == code ? it : nullptr;
}

bool IsDropped(char32_t upper, std::string_view language) {
  for (const auto& d : kDropped)
    if (d.language == language && d.letters.find(upper) != std::u32string_view::npos) return true;
  return false;
}

// Expects one whole, well-formed character as measured by LetterMap::Utf8Length. The first byte is
// read without a check, so the view must not be empty.
char32_t Decode(std::string_view ch) {
  const auto lead = static_cast<unsigned char>(ch[0]);
  if (ch.size() == 1) return lead;
  // The shift keeps just the payload bits of the lead byte. For "é" (C3 A9) the mask is 0xFF >> 3
  // = 0x1F, which leaves 3, and the loop then makes (3 << 6) | 0x29 = 0xE9.
  char32_t cp = lead & (0xFF >> (ch.size() + 1));
  for (std::size_t i = 1; i < ch.size(); ++i) cp = (cp << 6) | (ch[i] & 0x3F);
  return cp;
}

std::string Encode(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {  // the table's letters are all below U+0800
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
  return out;
}

// "\n" is absent because Read splits on it before trimming. "\r" is needed so that a line ending
// in "\r\n" does not keep a stray character that FoldWord would refuse.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

// Tries each character as a plain letter, then in the letter map, then by its base letter. On
// failure `out` still holds the letters folded so far, so use it only after true. `word` must not
// view the memory of `out`, which is cleared first.
bool FoldWord(std::string_view word, const LetterMap& letters, std::string_view language,
              std::string& out, std::string* badChar) {
  out.clear();
  for (std::size_t pos = 0; pos < word.size();) {
    const std::size_t len = LetterMap::Utf8Length(word, pos);
    if (len == 0) {
      if (badChar) *badChar = "invalid UTF-8";
      return false;
    }
    const std::string_view ch = word.substr(pos, len);
    pos += len;
    const char32_t cp = Decode(ch);
    if ((cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z')) {
      // Clearing bit 0x20 turns "a" (0x61) into "A" (0x41) and leaves a capital unchanged.
      out.push_back(static_cast<char>(cp & ~0x20u));
      continue;
    }
    const LatinLetter* latin = FindLatin(cp);
    // A character without a table row has no known capital and is looked up exactly as written, so
    // its small form does not match a map entry for the capital.
    const char32_t upper = latin ? latin->upper : cp;
    // The map must come before the base letter, or a mapped Ä would be lost to A. With Ä at index
    // 26, "ä" is looked up as U+00C4 and gives the code 65 + 26 = 91.
    if (const int index = letters.IndexOf(latin ? Encode(upper) : std::string(ch)); index >= 0) {
      out.push_back(static_cast<char>(65 + index));
      continue;
    }
    // Being dropped matters only here, after the map lookup, so a language's map entry for a
    // letter would win over kDropped.
    if (!latin || !*latin->base || IsDropped(upper, language)) {
      if (badChar) *badChar = std::string(ch);
      return false;
    }
    // May add two letters: with ß unmapped, the six characters of "Straße" become the seven
    // letters STRASSE.
    out += latin->base;
  }
  return true;
}

OwnWordList OwnWordListReader::Read(std::string_view text, const LetterMap& letters,
                                    std::string_view language) {
  // Measured before the byte-order mark is removed, so its three bytes count towards the limit.
  if (text.size() > MaxBytes)
    throw WordListError(0, "the list is larger than " + std::to_string(MaxBytes) + " bytes");
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  OwnWordList list;
  // Folded letters to the line where they first appeared.
  std::map<std::string, int> firstLine;
  int lineNo = 0;
  while (!text.empty()) {
    // Counted before blank lines are skipped, so reported numbers match the lines of the text
    // itself.
    ++lineNo;
    const auto nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    // Without a final "\n" the rest is the last line. With one, the text is now empty and the loop
    // ends, so "a\nb\n" counts two lines, not three.
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    if (line.empty()) continue;
    ListedWord w{lineNo, std::string(line), {}};
    std::string bad;
    if (!FoldWord(line, letters, language, w.letters, &bad)) {
      // FoldWord reports both kinds of fault through one string. A single offending character can
      // never equal this text, which must stay the same as in FoldWord.
      if (bad == "invalid UTF-8") throw WordListError(lineNo, "the line is not valid UTF-8");
      throw WordListError(lineNo, "'" + w.written + "': '" + bad +
                                      "' is not a letter of the language '" +
                                      std::string(language) + "'");
    }
    // Counts folded letters, not bytes: "é" takes two bytes but folds to one letter and is
    // refused, while an unmapped ß passes as SS.
    if (w.letters.size() < MinLength)
      throw WordListError(
          lineNo, "'" + w.written + "' is shorter than " + std::to_string(MinLength) + " letters");
    const auto [it, added] = firstLine.emplace(w.letters, lineNo);
    if (!added) {
      list.duplicates.emplace_back(lineNo, it->second);
      continue;
    }
    // Tested after the duplicate check, so repeats do not use up the limit: the 1000th distinct
    // word is kept and the 1001st throws.
    if (list.words.size() == MaxWords)
      throw WordListError(lineNo,
                          "the list holds more than " + std::to_string(MaxWords) + " words");
    list.words.push_back(std::move(w));
  }
  if (list.words.empty()) throw WordListError(0, "the list holds no word");
  return list;
}

}  // namespace Tamsel::WordSearch
