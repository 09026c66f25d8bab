// The committed lexicons: each loads, spells exactly its reviewed word list, answers queries and
// holds no blocked word, fragment or Roman numeral.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
// GCC 12 at -O2 with the sanitizers reports std::function inside <regex> as maybe uninitialized.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "puzzle/LetterMap.h"
#include "puzzle/WSLex.h"
#include "tests/support/Files.h"

using namespace Tamsel::WordSearch;

namespace {

const std::vector<std::string> Languages = {"en", "fr", "de", "es", "it", "pt", "nl", "pl"};

std::string LexBase(const std::string& code) {
  return std::string(LG_DATA_DIR) + "/Lex/" + code;
}

std::string RecipeDir() {
  return std::string(LG_SOURCE_DIR) + "/tools/lexicon";
}

LetterMap MapOf(const std::string& code) {
  const std::string path = LexBase(code) + ".letters";
  return std::filesystem::exists(path) ? LetterMap::Parse(TestSupport::ReadFile(path))
                                       : LetterMap();
}

// Non-empty lines; with `comments`, text after "#" is dropped and lines are trimmed.
std::vector<std::string> Lines(const std::string& text, bool comments) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (comments) {
      line = line.substr(0, line.find('#'));
      const auto first = line.find_first_not_of(" \t\r");
      const auto last = line.find_last_not_of(" \t\r");
      line = first == std::string::npos ? "" : line.substr(first, last - first + 1);
    }
    if (!line.empty()) out.push_back(line);
  }
  return out;
}

// The committed word list of a language, in its own spelling.
std::set<std::string> WordList(const std::string& code) {
  const auto lines = Lines(TestSupport::ReadFile(LexBase(code) + ".txt"), false);
  return {lines.begin(), lines.end()};
}

// A reviewed or generated list of the recipe; a missing file is an empty list.
std::vector<std::string> RecipeList(const std::string& relative) {
  const std::string path = RecipeDir() + "/" + relative;
  if (!std::filesystem::exists(path)) return {};
  return Lines(TestSupport::ReadFile(path), true);
}

void Walk(const WSLex& lex, int node, std::string& word, std::set<std::string>& out) {
  const int count = WSLex::Node::GetEdgeCount(lex.NodeAt(node));
  for (int i = 0; i < count; ++i) {
    const int child = lex.GetChildAt(node, i);
    const std::int32_t packed = lex.NodeAt(child);
    word.push_back(static_cast<char>(65 + WSLex::Node::GetLetter(packed)));
    if (WSLex::Node::IsWord(packed)) out.insert(word);
    Walk(lex, child, word, out);
    word.pop_back();
  }
}

class LexiconData : public testing::TestWithParam<std::string> {};

TEST_P(LexiconData, GraphSpellsTheWordListExactly) {
  const std::string base = LexBase(GetParam());
  ASSERT_TRUE(std::filesystem::exists(base)) << base;
  const std::string bytes = TestSupport::ReadFile(base);
  const LetterMap map = MapOf(GetParam());
  std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  ByteReader reader(data);
  WSLex lex(reader);
  EXPECT_LT(lex.NumNodes(), 8000);
  EXPECT_LE(WSLex::Node::GetEdgeCount(lex.NodeAt(lex.Start())), 26);

  std::set<std::string> graph;
  std::string word;
  Walk(lex, lex.Start(), word, graph);

  std::set<std::string> list;
  std::vector<std::uint8_t> indexes;
  int queriesMissed = 0;
  for (const auto& line : WordList(GetParam())) {
    ASSERT_TRUE(map.Encode(line, indexes)) << line;
    std::string pattern;
    for (auto i : indexes) pattern.push_back(static_cast<char>(65 + i));
    EXPECT_EQ(map.Decode(pattern), line);
    EXPECT_GE(pattern.size(), 3u);
    EXPECT_LE(pattern.size(), 12u);
    list.insert(pattern);
    const auto found = lex.FindRandomPattern(pattern);
    if (found.size() != 1 || found[0] != pattern) ++queriesMissed;
  }
  EXPECT_EQ(graph, list);
  EXPECT_EQ(queriesMissed, 0);
  EXPECT_GE(list.size(), 6000u);
  EXPECT_LE(list.size(), 9000u);
  EXPECT_EQ(lex.FindRandomPattern("....").size(), static_cast<std::size_t>(WSLex::MaxWords));
}

// Every list the recipe keeps words out by: the generated list of all blocked words (maintained
// lists, folded, with the inflected forms it found), the reviewed block list and the reviewed
// abbreviations.
TEST_P(LexiconData, HoldsNoBlockedWord) {
  const std::string code = GetParam();
  const auto words = WordList(code);
  const auto generated = RecipeList("blocked/" + code + ".txt");
  EXPECT_FALSE(generated.empty()) << "no generated block list for " << code;
  for (const auto& w : generated) EXPECT_EQ(words.count(w), 0u) << code << " holds blocked " << w;
  for (const auto& file :
       {"blocklist/" + code + ".txt", "blocklist/abbreviations/" + code + ".txt"}) {
    for (const auto& w : RecipeList(file)) {
      EXPECT_EQ(words.count(w), 0u) << code << " holds " << w << " of " << file;
    }
  }
}

// The letters that make a syllable in each language (Y where words carry it as their only vowel).
const std::map<std::string, std::string> Vowels = {
    {"en", "AEIOUY"}, {"fr", "AEIOUY"}, {"de", "AEIOUYÄÖÜ"}, {"es", "AEIOUY"},
    {"it", "AEIOU"},  {"pt", "AEIOU"},  {"nl", "AEIOUY"},    {"pl", "AEIOUYĄĘÓ"},
};
// Words spelled like Roman numerals that are words of their language.
const std::set<std::pair<std::string, std::string>> NumeralWords = {
    {"en", "MIX"}, {"fr", "DIX"}, {"nl", "MIX"}};

TEST_P(LexiconData, HoldsNoFragment) {
  const std::string code = GetParam();
  const LetterMap map = MapOf(code);
  std::vector<std::uint8_t> vowelIndexes;
  ASSERT_TRUE(map.Encode(Vowels.at(code), vowelIndexes));
  const std::set<std::uint8_t> vowels(vowelIndexes.begin(), vowelIndexes.end());
  const std::regex roman("M{0,3}(CM|CD|D?C{0,3})(XC|XL|L?X{0,3})(IX|IV|V?I{0,3})");
  std::vector<std::uint8_t> letters;
  for (const auto& w : WordList(code)) {
    ASSERT_TRUE(map.Encode(w, letters)) << w;
    bool hasVowel = false;
    for (auto l : letters) hasVowel = hasVowel || vowels.count(l) > 0;
    EXPECT_TRUE(hasVowel) << code << " holds " << w << ", which has no vowel";
    EXPECT_TRUE(!std::regex_match(w, roman) || NumeralWords.count({code, w}) > 0)
        << code << " holds the Roman numeral " << w;
    EXPECT_NE(std::set<std::uint8_t>(letters.begin(), letters.end()).size(), 1u)
        << code << " holds " << w << ", one letter repeated";
  }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, LexiconData, testing::ValuesIn(Languages));

// Words a player of each language must (not) find, in the lexicon's spelling.
TEST(LexiconWords, SampledWordsAreInOrOut) {
  struct Case {
    std::string code;
    std::string word;
    bool present;
  };
  const std::vector<Case> cases = {
      // Profanity, distressing words and names.
      {"en", "PROSTITUTE", false},
      {"en", "PROSTITUTES", false},
      {"en", "SUICIDE", false},
      {"en", "RAPE", false},
      {"en", "MURDERER", false},
      {"en", "FUCKING", false},
      {"fr", "SUICIDE", false},
      {"fr", "NAPOLEON", false},
      {"fr", "MEURTRIER", false},
      {"fr", "VIOL", false},
      {"fr", "PUTAIN", false},
      {"fr", "PUTAINS", false},
      {"de", "SELBSTMORD", false},
      {"de", "MÖRDER", false},
      {"de", "VERGEWALTIGT", false},
      {"de", "SCHEISSE", false},
      {"es", "SUICIDIO", false},
      {"es", "ASESINO", false},
      {"es", "PROSTITUTA", false},
      {"es", "MIERDA", false},
      {"it", "SUICIDIO", false},
      {"it", "ASSASSINO", false},
      {"it", "CAZZO", false},
      {"pt", "SUICIDIO", false},
      {"pt", "ESTUPRO", false},
      {"pt", "ASSASSINO", false},
      {"pt", "MERDA", false},
      {"nl", "ZELFMOORD", false},
      {"nl", "VERKRACHT", false},
      {"nl", "MOORDENAAR", false},
      {"nl", "KUT", false},
      {"pl", "SAMOBÓJSTWO", false},
      {"pl", "MORDERCA", false},
      {"pl", "GWAŁT", false},
      {"pl", "KURWA", false},
      // Fragments: an interjection, a Roman numeral, an abbreviation.
      {"pl", "HMM", false},
      {"pl", "III", false},
      {"pl", "MLN", false},
      {"de", "LKW", false},
      {"nl", "DVD", false},
      // Abbreviations and names seen in play, and words a family puzzle does not show together.
      {"en", "COMM", false},
      {"en", "EST", false},
      {"en", "PROF", false},
      {"en", "SEC", false},
      {"en", "ETA", false},
      {"en", "NEWTON", false},
      {"en", "ROGER", false},
      {"en", "WELLINGTON", false},
      {"en", "VIRGINS", false},
      {"en", "KISSING", false},
      {"en", "NAUGHTY", false},
      {"en", "MASSAGE", false},
      {"it", "VERGINE", false},
      // Known to the spelling dictionary only as a name or an abbreviation.
      {"en", "BANNISTER", false},
      {"fr", "LAURA", false},
      {"es", "ESPAÑA", false},
      {"nl", "ROBERT", false},
      {"pl", "MIAMI", false},
      {"de", "GEB", false},
      // German nouns, which its spelling dictionary knows only capitalised, stay; so do ordinary
      // words that share letters with a name or an abbreviation.
      {"de", "ZEIT", true},
      {"de", "ARBEIT", true},
      {"de", "HAUS", true},
      {"en", "KISS", true},
      {"en", "SECOND", true},
      {"en", "WELL", true},
      // French words written with accents, folded to A-Z.
      {"fr", "TRES", true},
      {"fr", "ETRE", true},
      {"fr", "DEJA", true},
      {"fr", "FRANCAIS", true},
      {"fr", "FRERE", true},
      // Ordinary words that share letters with a listed word or its stem.
      {"fr", "GROUPE", true},
      {"it", "CHIAVE", true},
      {"pl", "WALKA", true},
      {"en", "BUTTER", true},
      {"nl", "LIJKT", true},
      {"en", "MIX", true},
      {"fr", "DIX", true},
  };
  std::map<std::string, std::set<std::string>> lists;
  for (const auto& c : cases) {
    auto it = lists.find(c.code);
    if (it == lists.end()) it = lists.emplace(c.code, WordList(c.code)).first;
    EXPECT_EQ(it->second.count(c.word) > 0, c.present) << c.code << " " << c.word;
  }
  EXPECT_GE(lists.at("fr").size(), 7000u);
}

}  // namespace
