// The lexicon recipe's spelling check: which words a hunspell dictionary knows only as a name or
// only as an abbreviation, run by tools/lexicon/prepare.py over small dictionaries made here.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Files.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

// Runs prepare.spelling_verdicts for one language code over the named dictionaries of `dir` and
// returns word -> verdict ("name" or "abbreviation"); words the check keeps are absent.
std::map<std::string, std::string> Verdicts(const TestSupport::TempDir& dir,
                                            const std::string& code,
                                            const std::vector<std::string>& dictionaries,
                                            const std::vector<std::string>& words) {
  std::string wordList;
  for (const auto& w : words) wordList += w + "\n";
  TestSupport::WriteFile(dir / "words.txt", wordList);
  std::string paths;
  for (const auto& d : dictionaries) paths += (paths.empty() ? "" : ",") + (dir / d);
  const std::string script =
      "import sys\n"
      "sys.path.insert(0, sys.argv[1])\n"
      "import prepare\n"
      "words = open(sys.argv[4], encoding='utf-8').read().split()\n"
      "verdicts = prepare.spelling_verdicts(words, sys.argv[2], sys.argv[3].split(','))\n"
      "with open(sys.argv[5], 'w', encoding='utf-8') as out:\n"
      "    for w in sorted(verdicts):\n"
      "        out.write(w + ' ' + verdicts[w] + '\\n')\n";
  const auto run =
      TestSupport::RunProgram("/usr/bin/python3",
                              {"-c", script, std::string(LG_SOURCE_DIR) + "/tools/lexicon", code,
                               paths, dir / "words.txt", dir / "verdicts.txt"},
                              dir / "log.txt");
  EXPECT_EQ(run.exitCode, 0) << run.log;
  std::map<std::string, std::string> out;
  if (run.exitCode != 0) return out;
  std::istringstream in(TestSupport::ReadFile(dir / "verdicts.txt"));
  std::string word, verdict;
  while (in >> word >> verdict) out[word] = verdict;
  return out;
}

class SpellingCheck : public testing::Test {
 protected:
  void SetUp() override {
    // "plain": the period is no word character, as in the English dictionary, so hunspell checks
    // and prints "theatre." as "theatre". "dotted": abbreviations written with their period.
    TestSupport::WriteFile(dir / "plain.aff", "SET UTF-8\n");
    TestSupport::WriteFile(dir / "plain.dic", "6\ncat\nParis\nUSA\ntheater\nNewton\nroger\n");
    TestSupport::WriteFile(dir / "dotted.aff", "SET UTF-8\nWORDCHARS .\n");
    TestSupport::WriteFile(dir / "dotted.dic", "6\nusw.\nMio.\nHaus\nLKW\ngut\nstraße\n");
  }
  TestSupport::TempDir dir{"lg-spelling"};
};

TEST_F(SpellingCheck, NamesAndAbbreviationsGoOrdinaryAndUnknownWordsStay) {
  struct Case {
    std::string code;
    std::vector<std::string> dictionaries;
    std::string word;
    std::string verdict;  // empty: kept
  };
  const std::vector<Case> cases = {
      // A language that writes nouns in lower case.
      {"en", {"plain"}, "cat", ""},
      {"en", {"plain"}, "roger", ""},
      {"en", {"plain"}, "paris", "name"},
      {"en", {"plain"}, "newton", "name"},
      {"en", {"plain"}, "usa", "abbreviation"},
      {"en", {"plain"}, "xyzzy", ""},
      // Unknown in every form: the printed form without the period is no abbreviation.
      {"en", {"plain"}, "theatre", ""},
      {"fr", {"dotted"}, "usw", "abbreviation"},
      {"fr", {"dotted"}, "mio", "abbreviation"},
      {"fr", {"dotted"}, "haus", "name"},
      {"fr", {"dotted"}, "straße", ""},
      // German: a word known only capitalised is a noun; capitals or a period still mark an
      // abbreviation.
      {"de", {"dotted"}, "haus", ""},
      {"de", {"dotted"}, "gut", ""},
      {"de", {"dotted"}, "lkw", "abbreviation"},
      {"de", {"dotted"}, "usw", "abbreviation"},
      {"de", {"dotted"}, "mio", "abbreviation"},
      {"de", {"dotted"}, "xyzzy", ""},
      // Two dictionaries: a word either takes in lower case stays.
      {"pt", {"plain", "dotted"}, "gut", ""},
      {"pt", {"plain", "dotted"}, "cat", ""},
      {"pt", {"plain", "dotted"}, "haus", "name"},
      {"pt", {"plain", "dotted"}, "paris", "name"},
  };
  std::map<std::pair<std::string, std::vector<std::string>>, std::vector<std::string>> groups;
  for (const auto& c : cases) groups[{c.code, c.dictionaries}].push_back(c.word);
  std::map<std::pair<std::string, std::vector<std::string>>, std::map<std::string, std::string>>
      verdicts;
  for (const auto& [key, words] : groups) {
    verdicts[key] = Verdicts(dir, key.first, key.second, words);
  }
  for (const auto& c : cases) {
    const auto& found = verdicts[{c.code, c.dictionaries}];
    const auto it = found.find(c.word);
    EXPECT_EQ(it == found.end() ? "" : it->second, c.verdict) << c.code << " " << c.word;
  }
}

}  // namespace
