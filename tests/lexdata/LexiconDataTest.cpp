// The committed lexicons: each loads, spells exactly its reviewed word list and answers queries.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "puzzle/LetterMap.h"
#include "puzzle/WSLex.h"
#include "tests/support/Files.h"

using namespace Tamsel::WordSearch;

namespace {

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
  const std::string base = std::string(LG_DATA_DIR) + "/Lex/" + GetParam();
  ASSERT_TRUE(std::filesystem::exists(base)) << base;
  const std::string bytes = TestSupport::ReadFile(base);
  const LetterMap map = std::filesystem::exists(base + ".letters")
                            ? LetterMap::Parse(TestSupport::ReadFile(base + ".letters"))
                            : LetterMap();
  std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  ByteReader reader(data);
  WSLex lex(reader);
  EXPECT_LT(lex.NumNodes(), 8000);

  std::set<std::string> graph;
  std::string word;
  Walk(lex, lex.Start(), word, graph);

  std::istringstream text(TestSupport::ReadFile(base + ".txt"));
  std::set<std::string> list;
  std::string line;
  std::vector<std::uint8_t> indexes;
  int queriesMissed = 0;
  while (std::getline(text, line)) {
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
  EXPECT_EQ(lex.FindRandomPattern("....").size(), static_cast<std::size_t>(WSLex::MaxWords));
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, LexiconData,
                         testing::Values("en", "fr", "de", "es", "it", "pt", "nl", "pl"));

}  // namespace
