// Reads arbitrary bytes as a word list of one's own (first byte: language and grid size); lays
// what it accepts in a small grid and checks every laid word reads as listed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "puzzle/LetterMap.h"
#include "puzzle/OwnWordList.h"
#include "puzzle/TSRandom.h"
#include "puzzle/WordListPuzzle.h"

namespace {

using namespace Tamsel::WordSearch;

// The maps are parsed once and shared by all runs. The numbers must keep the order of kCodes: 0 is
// "en" with an empty map, 1 "de", 2 "pl".
const LetterMap& Map(int language) {
  static const LetterMap none;
  // Indices 0 to 25 are A to Z, so the extra letters start at 26. The letter check below subtracts
  // 65, which makes the character 91 index 26.
  static const LetterMap de = LetterMap::Parse("26\tÄ\n27\tÖ\n28\tÜ\n");
  static const LetterMap pl = LetterMap::Parse("26\tŁ\n27\tĘ\n28\tĆ\n29\tŚ\n30\tĄ\n31\tÓ\n");
  return language == 1 ? de : language == 2 ? pl : none;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int language = data[0] % 3;
  // Language, width and height all come from the first byte, so they are not independent. The byte
  // 87 gives language 0, width 1 + 21 % 12 = 10 and height 1 + 5 % 10 = 6.
  const int width = 1 + (data[0] >> 2) % 12, height = 1 + (data[0] >> 4) % 10;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  static constexpr std::string_view kCodes[] = {"en", "de", "pl"};
  try {
    const OwnWordList list = OwnWordListReader::Read(text, Map(language), kCodes[language]);
    if (list.words.empty()) std::abort();
    for (const auto& w : list.words)
      for (const char c : w.letters)
        if (c < 65 || c > 96 || !Map(language).IsMapped(c - 65)) std::abort();
    // Seeding from the input size makes a replayed input build the same grid.
    Tamsel::Utils::TSRandom random(static_cast<std::int32_t>(size));
    const auto built = BuildWordListPuzzle(list, kCodes[language], width, height, AllDirections,
                                           AlphabetWeights(Map(language)), random);
    // No word may vanish: each is either laid or reported as unplaced.
    if (built.puzzle->Words().size() + built.unplaced.size() != list.words.size()) std::abort();
    for (const auto& w : built.puzzle->Words()) {
      std::string read;
      for (const auto* c : w->Cells()) read += c->Value;
      if (read != w->ToString()) std::abort();
    }
  } catch (const WordListError&) {
  }
  return 0;
}
