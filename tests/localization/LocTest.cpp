// The eight interface string tables: which languages have one, exact texts, and the {0} format.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/localization/Loc.h"
#include "app/localization/SystemLanguage.h"

namespace {

// Loc's lookups take a plain int, so the tests turn each enumerator into its number through
// SystemLanguages::Number and never spell a number out.
constexpr int N(SystemLanguage language) {
  return SystemLanguages::Number(language);
}

// The languages expected to have their own table. A table added for another language must be added
// here too, because the first test expects HasLocalization to be false for each number not in this
// list.
const std::vector<int> OwnTables = {N(SystemLanguage::English), N(SystemLanguage::French),
                                    N(SystemLanguage::German),  N(SystemLanguage::Spanish),
                                    N(SystemLanguage::Italian), N(SystemLanguage::Dutch),
                                    N(SystemLanguage::Polish),  N(SystemLanguage::Portuguese)};

// True when `text` is well-formed UTF-8 without overlong forms or surrogates.
bool IsUtf8(const std::string& text) {
  // Walks from lead byte to lead byte; i moves on by a whole sequence once its bytes have passed,
  // so it stands on the start of a character at the top of each round. Empty text never enters the
  // loop and counts as well formed.
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte give the sequence length: 0xC3 >> 5 is 6, so two bytes. A
    // continuation byte such as 0xA9 matches no pattern and gets 0, which rejects text that starts
    // in the middle of a character.
    std::size_t len = c < 0x80           ? 1
                      : (c >> 5) == 0x6  ? 2
                      : (c >> 4) == 0xE  ? 3
                      : (c >> 3) == 0x1E ? 4
                                         : 0;
    // The length check must come before the loop below, which reads up to text[i + len - 1]. Lead
    // bytes 0xC0 and 0xC1 could only spell values under 0x80, which already fit in one byte.
    if (len == 0 || i + len > text.size() || (len == 2 && c < 0xC2)) return false;
    // Every following byte must have the form 10xxxxxx, that is 0x80 to 0xBF.
    for (std::size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    // After 0xE0 a second byte under 0xA0 would encode a value that fits in two bytes. After 0xED
    // a second byte from 0xA0 up would encode a surrogate: ED A0 80 is U+D800.
    if (len == 3) {
      const auto c1 = static_cast<unsigned char>(text[i + 1]);
      if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0)) return false;
    }
    i += len;
  }
  return true;
}

// The search resumes one character after each hit, not after the whole match, so overlapping
// matches count as well: "aa" occurs twice in "aaa".
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
  return n;
}

}  // namespace

TEST(Loc, EightLanguagesHaveTablesOthersFallBackToEnglish) {
  const Loc& english = Loc::GetLocalization(N(SystemLanguage::English));
  // The range starts below zero and ends past Count, so numbers that stand for no language are
  // also required to fall back.
  for (int number = -2; number <= SystemLanguages::Count + 1; ++number) {
    const bool own = std::find(OwnTables.begin(), OwnTables.end(), number) != OwnTables.end();
    EXPECT_EQ(Loc::HasLocalization(number), own) << number;
    if (!own) {
      // Compares addresses, not texts: the fallback must be the English table itself, not an equal
      // copy.
      EXPECT_EQ(&Loc::GetLocalization(number), &english) << number;
    }
  }
  // The loop above does not look at which table an own language gets. Without this one, a language
  // that reports a table but is handed the English one would pass.
  for (int number : OwnTables) {
    if (number != N(SystemLanguage::English)) {
      EXPECT_NE(&Loc::GetLocalization(number), &english) << number;
    }
  }
}

TEST(Loc, EveryTableIsCompleteWellFormedUtf8) {
  for (int number : OwnTables) {
    SCOPED_TRACE(SystemLanguages::Name(number));
    const Loc& t = Loc::GetLocalization(number);
    EXPECT_EQ(t.AppName, "Lettergrove");
    // Pointers rather than copies, because the checks below recognise a field by its address. The
    // list is kept by hand: a string added to Loc is checked here only once it is listed.
    const std::vector<const std::string*> all = {
        &t.AppName,     &t.Yes,       &t.Cancel,     &t.GeneratingPuzzle, &t.EndCongrats,
        &t.SolvedInFmt, &t.BestTimes, &t.SecondsFmt, &t.NewGame,          &t.NewGameConfirm};
    for (const std::string* s : all) {
      EXPECT_FALSE(s->empty());
      EXPECT_TRUE(IsUtf8(*s)) << *s;
      // Identifies the two format strings by address, so two fields that happen to hold the same
      // text are not confused.
      const bool isFormat = s == &t.SolvedInFmt || s == &t.SecondsFmt;
      // A format string needs exactly one place for its value; in the other strings a "{0}" would
      // be a stray placeholder.
      EXPECT_EQ(Count(*s, "{0}"), isFormat ? 1 : 0) << *s;
      // The game's name is the title only: the end screen's sentences speak of the puzzle.
      if (s != &t.AppName) {
        EXPECT_EQ(Count(*s, t.AppName), 0) << *s;
      }
    }
  }
}

// Expected bytes are written as escapes so that an editor's re-encoding cannot hide a change.
struct ExactText {
  SystemLanguage language;
  // A pointer to member lets one test body read whichever string of Loc the row names.
  std::string Loc::*field;
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of ExactText. Without it a failing case would be shown as raw bytes of the
// struct.
void PrintTo(const ExactText& c, std::ostream* os) {
  *os << SystemLanguages::Name(c.language) << " \"" << c.expected << "\"";
}

class LocExactText : public testing::TestWithParam<ExactText> {};

TEST_P(LocExactText, MatchesByteForByte) {
  const ExactText& c = GetParam();
  // The left side is a std::string, so this compares contents and not pointers.
  EXPECT_EQ(Loc::GetLocalization(N(c.language)).*(c.field), c.expected);
}

// Some literals are split in two because a hex escape swallows every hex digit after it: "\x82"
// followed directly by "a" would be read as \x82a, which does not fit a char. The split is needed
// before 0-9, a-f and A-F; "\xA9n" is fine in one piece.
INSTANTIATE_TEST_SUITE_P(
    Tables, LocExactText,
    testing::Values(
        ExactText{SystemLanguage::English, &Loc::GeneratingPuzzle,
                  "Generating puzzle, please wait..."},
        ExactText{SystemLanguage::English, &Loc::SolvedInFmt,
                  "You solved the puzzle in {0} seconds."},
        ExactText{SystemLanguage::English, &Loc::NewGameConfirm, "Start a new game?"},
        ExactText{SystemLanguage::English, &Loc::BestTimes, "Best Times"},
        ExactText{SystemLanguage::French, &Loc::GeneratingPuzzle,
                  "G\xC3\xA9n\xC3\xA9ration du puzzle..."},
        ExactText{SystemLanguage::French, &Loc::EndCongrats, "F\xC3\xA9licitations !"},
        ExactText{SystemLanguage::French, &Loc::SolvedInFmt,
                  "Puzzle r\xC3\xA9solu en {0} secondes."},
        ExactText{SystemLanguage::French, &Loc::NewGameConfirm, "Commencer une nouvelle partie?"},
        ExactText{SystemLanguage::German, &Loc::Cancel, "Abbrechen"},
        ExactText{SystemLanguage::German, &Loc::EndCongrats, "Gel\xC3\xB6st!"},
        ExactText{SystemLanguage::German, &Loc::SolvedInFmt,
                  "Sie haben dieses Gitter in {0} Sekunden abgeschlossen."},
        ExactText{SystemLanguage::German, &Loc::BestTimes, "Bestzeiten"},
        ExactText{SystemLanguage::Spanish, &Loc::Yes, "S\xC3\xAD"},
        ExactText{SystemLanguage::Spanish, &Loc::EndCongrats,
                  "\xC2\xA1"
                  "Bien hecho!"},
        ExactText{SystemLanguage::Spanish, &Loc::NewGameConfirm, "\xC2\xBFIniciar un nuevo juego?"},
        ExactText{SystemLanguage::Spanish, &Loc::SecondsFmt, "{0} segundos"},
        ExactText{SystemLanguage::Italian, &Loc::Yes, "S\xC3\xAC"},
        ExactText{SystemLanguage::Italian, &Loc::Cancel, "No"},
        ExactText{SystemLanguage::Italian, &Loc::SolvedInFmt,
                  "Avete completato questa griglia in {0} secondi."},
        ExactText{SystemLanguage::Italian, &Loc::NewGameConfirm, "Iniziare una nuova partita?"},
        ExactText{SystemLanguage::Dutch, &Loc::Cancel, "Annuleren"},
        ExactText{SystemLanguage::Dutch, &Loc::SolvedInFmt,
                  "Je hebt dit spel in {0} seconden opgelost."},
        ExactText{SystemLanguage::Dutch, &Loc::BestTimes, "Beste tijden"},
        ExactText{SystemLanguage::Dutch, &Loc::NewGame, "Nieuw spel"},
        ExactText{SystemLanguage::Polish, &Loc::SolvedInFmt,
                  "\xC5\x81"
                  "amig\xC5\x82\xC3\xB3wka zosta\xC5\x82"
                  "a uko\xC5\x84"
                  "czona w {0} sekund."},
        ExactText{SystemLanguage::Polish, &Loc::NewGameConfirm,
                  "Rozpocz\xC4\x85\xC4\x87 now\xC4\x85 gr\xC4\x99?"},
        ExactText{SystemLanguage::Polish, &Loc::GeneratingPuzzle, "Wczytywanie..."},
        ExactText{SystemLanguage::Polish, &Loc::Yes, "Tak"},
        ExactText{SystemLanguage::Portuguese, &Loc::Cancel, "N\xC3\xA3o"},
        ExactText{SystemLanguage::Portuguese, &Loc::SolvedInFmt,
                  "Voc\xC3\xAA completou o jogo em {0} segundos."},
        ExactText{SystemLanguage::Portuguese, &Loc::GeneratingPuzzle, "A carregar..."},
        ExactText{SystemLanguage::Portuguese, &Loc::BestTimes, "Melhores tempos"},
        ExactText{SystemLanguage::Portuguese, &Loc::EndCongrats, "Parab\xC3\xA9ns!"}));

// The rows cover a repeated placeholder, a format without one, an empty format, and near misses:
// "{1}" and the unclosed "{0" must come through unchanged. The row whose argument is itself "{0}"
// requires the search to go on behind the inserted text.
TEST(Loc, FormatReplacesEveryPlaceholderOnce) {
  const struct {
    const char* format;
    const char* argument;
    const char* expected;
  } cases[] = {
      {"You solved the puzzle in {0} seconds.", "<color=#44C>83</color>",
       "You solved the puzzle in <color=#44C>83</color> seconds."},
      {"{0} seconds", "59", "59 seconds"},
      {"{0}-{0}", "x", "x-x"},
      {"no placeholder", "x", "no placeholder"},
      {"{0}", "{0}", "{0}"},  // the argument is not expanded again
      {"{1} {0", "x", "{1} {0"},
      {"", "x", ""},
  };
  // The format is streamed as the failure message because the rows have no names of their own.
  for (const auto& c : cases) EXPECT_EQ(Loc::Format(c.format, c.argument), c.expected) << c.format;
}
