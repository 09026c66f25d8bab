/*
 * Packs a puzzle's language, grid size and seed into a short typeable code, and unpacks such a
 * code again. Encoding joins the fields into one 55-bit number, cuts it into 5-bit symbols and
 * adds a check symbol; decoding runs the same steps backwards and reports the first fault it
 * meets. Both directions share the bit layout, the language order and the check arithmetic, so a
 * change to one side must be matched on the other. The daily puzzle's key comes from a hash of the
 * date and language.
 */
#include "puzzle/PuzzleCode.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>

namespace Tamsel::WordSearch {

namespace {

// The position in this list is what a code stores, so reordering would make existing codes name
// another language. Add new ones at the end; five bits leave room for 32.
constexpr std::array<std::string_view, 8> kLanguages = {"de", "en", "es", "fr",
                                                        "it", "nl", "pl", "pt"};
constexpr int kDataChars = static_cast<int>(PuzzleCodeLength) - 1;
constexpr unsigned kVersion = 0;

// Multiplication in GF(32) with the modulus x^5 + x^2 + 1.
unsigned GfMul(unsigned a, unsigned b) {
  // Adds up a times x^i for each set bit i of b, where adding is XOR. Both factors must be below
  // 32.
  unsigned r = 0;
  for (int i = 0; i < 5; ++i) {
    if (b & 1u) r ^= a;
    b >>= 1;
    a <<= 1;
    // Replaces x^5 by x^2 + 1 to stay within five bits: 16 times 2 gives 32, and 32 ^ 0x25 = 5.
    if (a & 0x20u) a ^= 0x25u;
  }
  return r;
}

unsigned GfPow(unsigned a, int n) {
  unsigned r = 1;
  for (int i = 0; i < n; ++i) r = GfMul(r, a);
  return r;
}

// Sum of symbol i times x^i over the data symbols.
unsigned Syndrome(const std::array<unsigned, PuzzleCodeLength>& symbols, int count) {
  // The weights 1, x, x^2 and so on are all different over a code's length, so one wrong symbol,
  // or two unequal symbols swapped, changes the sum.
  unsigned sum = 0, weight = 1;
  for (int i = 0; i < count; ++i) {
    sum ^= GfMul(symbols[i], weight);
    weight = GfMul(weight, 2);
  }
  return sum;
}

int SymbolOf(char c) {
  // Capitals come first so that "l" and "o" also reach the look-alike rules below and read as 1
  // and 0.
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c == 'I' || c == 'L') c = '1';
  if (c == 'O') c = '0';
  const auto pos = PuzzleCodeAlphabet.find(c);
  return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

PuzzleCodeResult Fail(PuzzleCodeError error, std::string message) {
  PuzzleCodeResult r;
  r.error = error;
  r.message = std::move(message);
  return r;
}

}  // namespace

std::span<const std::string_view> PuzzleCodeLanguages() {
  return kLanguages;
}

std::string EncodePuzzleCode(const PuzzleKey& key) {
  const auto lang = std::find(kLanguages.begin(), kLanguages.end(), key.language);
  if (lang == kLanguages.end())
    throw std::invalid_argument("no puzzle code for language '" + key.language + "'");
  if (key.width < 1 || key.width > 256 || key.height < 1 || key.height > 256)
    throw std::invalid_argument("no puzzle code for a grid of " + std::to_string(key.width) +
                                " x " + std::to_string(key.height));
  // From the top: version 2 bits, language 5, width 8, height 8, seed 32. Sizes are stored less
  // one, so 256 fits in eight bits as 255.
  std::uint64_t bits = kVersion;
  bits = (bits << 5) | static_cast<std::uint64_t>(lang - kLanguages.begin());
  bits = (bits << 8) | static_cast<std::uint64_t>(key.width - 1);
  bits = (bits << 8) | static_cast<std::uint64_t>(key.height - 1);
  // The unsigned cast stops a negative seed from spreading its sign bits over the fields above: -1
  // adds just 0xFFFFFFFF.
  bits = (bits << 32) | static_cast<std::uint32_t>(key.seed);

  std::array<unsigned, PuzzleCodeLength> symbols{};
  // Filled from the back, so the first character carries the highest bits.
  for (int i = kDataChars - 1; i >= 0; --i) {
    symbols[i] = static_cast<unsigned>(bits & 31u);
    bits >>= 5;
  }
  // check * x^11 = syndrome of the data; x^31 = 1, so dividing by x^11 is multiplying by x^20.
  symbols[kDataChars] = GfMul(Syndrome(symbols, kDataChars), GfPow(2, 31 - kDataChars));

  std::string out;
  for (std::size_t i = 0; i < PuzzleCodeLength; ++i) {
    if (i > 0 && i % 4 == 0) out.push_back('-');
    out.push_back(PuzzleCodeAlphabet[symbols[i]]);
  }
  return out;
}

PuzzleCodeResult DecodePuzzleCode(std::string_view code) {
  std::array<unsigned, PuzzleCodeLength> symbols{};
  std::size_t count = 0;
  for (const char c : code) {
    if (c == '-' || c == ' ') continue;
    const int s = SymbolOf(c);
    if (s < 0) {
      const bool printable =
          static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
      return Fail(PuzzleCodeError::Character,
                  printable ? "'" + std::string(1, c) + "' is not a puzzle code character"
                            : "a puzzle code has only letters and digits");
    }
    // Keeps the array from overflowing. The full length is counted separately below, so an
    // overlong code is reported with its true count.
    if (count == PuzzleCodeLength) break;
    symbols[count++] = static_cast<unsigned>(s);
  }
  std::size_t total = 0;
  for (const char c : code) total += (c != '-' && c != ' ') ? 1 : 0;
  if (total != PuzzleCodeLength)
    return Fail(PuzzleCodeError::Length, "a puzzle code has " + std::to_string(PuzzleCodeLength) +
                                             " characters, this one " + std::to_string(total));
  // The check symbol was chosen to bring the sum over the whole code to zero. This needs every
  // symbol filled, hence the length test first.
  if (Syndrome(symbols, static_cast<int>(PuzzleCodeLength)) != 0)
    return Fail(PuzzleCodeError::Check, "the puzzle code has a mistyped character");

  std::uint64_t bits = 0;
  for (int i = 0; i < kDataChars; ++i) bits = (bits << 5) | symbols[i];
  const auto seed = static_cast<std::uint32_t>(bits & 0xFFFFFFFFu);
  const auto height = static_cast<int>((bits >> 32) & 0xFF) + 1;
  const auto width = static_cast<int>((bits >> 40) & 0xFF) + 1;
  const auto lang = static_cast<std::size_t>((bits >> 48) & 0x1F);
  const auto version = static_cast<unsigned>(bits >> 53);
  if (version != kVersion)
    return Fail(PuzzleCodeError::Version, "the puzzle code is from a newer version");
  // Five bits can hold 0 to 31 but the list has eight entries, so this guards the index below.
  if (lang >= kLanguages.size())
    return Fail(PuzzleCodeError::Language, "the puzzle code names an unknown language");

  PuzzleCodeResult r;
  r.key = PuzzleKey{std::string(kLanguages[lang]), width, height, static_cast<std::int32_t>(seed)};
  return r;
}

std::int32_t DailyPuzzleSeed(int year, int month, int day, std::string_view language) {
  char date[32];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d:", year, month, day);
  // A 32-bit FNV-1a hash of text such as "2024-03-05:de", with the multiplication wrapping at 32
  // bits. Changing the date format or the order of the parts would change the daily puzzles.
  std::uint32_t h = 2166136261u;
  auto mix = [&h](std::string_view s) {
    for (const char c : s) {
      h ^= static_cast<unsigned char>(c);
      h *= 16777619u;
    }
  };
  mix(date);
  mix(language);
  return static_cast<std::int32_t>(h);
}

// The language is not checked here; EncodePuzzleCode throws for one outside kLanguages.
PuzzleKey DailyPuzzleKey(int year, int month, int day, std::string_view language) {
  return PuzzleKey{std::string(language), DailyPuzzleSize, DailyPuzzleSize,
                   DailyPuzzleSeed(year, month, day, language)};
}

}  // namespace Tamsel::WordSearch
