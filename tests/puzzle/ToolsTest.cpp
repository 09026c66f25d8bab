// lexbuild and wsgen as a user runs them: outputs, reproducibility, and one-line failures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Files.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using Result = TestSupport::ToolResult;

// Runs both command-line tools through RunTool and checks what comes back: exit status, standard
// output, standard error and the files written. GoogleTest builds a new fixture object for each
// test, so SetUp writes the word list and letter map afresh every time. The wsgen tests that need
// a lexicon of their own first make it with LexBuild; the others use a language by name.
class Tools : public ::testing::Test {
 protected:
  void SetUp() override {
    // Nine words, five of them with three letters; the "words 9," check and the "..." query below
    // depend on this list. The hex escape before MON ends there only because M is not a hex digit:
    // a letter from A to F in that place would be read as part of it.
    TestSupport::WriteFile(Path("words.txt"),
                           "CAT\nCAR\nCART\nD\xC3\x84MON\nTRAM\nMART\nARC\nRAT\nTAR\n");
    // Indexes 0 to 25 are A to Z, so 26 is the first one a map can give to another letter.
    TestSupport::WriteFile(Path("map.letters"), "26\t\xC3\x84\n");
  }

  Result LexBuild(const std::vector<std::string>& args) {
    return TestSupport::RunTool(LEXBUILD_PATH, args, dir);
  }
  Result WsGen(const std::vector<std::string>& args) {
    return TestSupport::RunTool(WSGEN_PATH, args, dir);
  }
  std::string Path(const char* name) const { return (dir / name).string(); }

  // Must stay declared before dir, which is initialized from it: members are built in declaration
  // order.
  TestSupport::TempDir _tmp{"lg-tools"};
  fs::path dir = _tmp.Path();
};

// An ASSERT that fails here returns from this helper only, so the calling loop still goes on to
// its remaining cases; `what` tells them apart.
void ExpectOneLineFailure(const Result& r, const std::string& what) {
  EXPECT_EQ(r.status, 2) << what;
  EXPECT_TRUE(r.out.empty()) << what;
  // Needed before the next check: with an empty string, size() - 1 wraps around to npos, which is
  // also what find returns, and the comparison would pass.
  ASSERT_FALSE(r.err.empty()) << what;
  // The first newline must be the last character, so a second line fails and so does a missing
  // line end.
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << what << ": " << r.err;
}

TEST_F(Tools, LexBuildWritesALexicon) {
  const auto r =
      LexBuild({"--in", Path("words.txt"), "--out", Path("lex"), "--letters", Path("map.letters")});
  ASSERT_EQ(r.status, 0) << r.err;
  // The comma keeps a count such as 90 from matching.
  EXPECT_NE(r.out.find("words 9,"), std::string::npos) << r.out;
  EXPECT_EQ(TestSupport::ReadFile(Path("lex")).substr(0, 3), "QX-");
  // The same list in another order gives the same bytes.
  TestSupport::WriteFile(Path("shuffled.txt"),
                         "TAR\nRAT\nARC\nMART\nTRAM\nD\xC3\x84MON\nCART\nCAR\nCAT\nCAT\n");
  // CAT stands twice in this list, so equal bytes also show that duplicates leave no trace.
  ASSERT_EQ(LexBuild({"--in", Path("shuffled.txt"), "--out", Path("lex2"), "--letters",
                      Path("map.letters")})
                .status,
            0);
  EXPECT_EQ(TestSupport::ReadFile(Path("lex")), TestSupport::ReadFile(Path("lex2")));
}

TEST_F(Tools, LexBuildFailsInOneLine) {
  TestSupport::WriteFile(Path("empty.txt"), "\n\n");
  // Index 25 already belongs to Z.
  TestSupport::WriteFile(Path("bad.letters"), "25\tX\n");
  const std::vector<std::vector<std::string>> cases = {
      {"--in", Path("words.txt"), "--out", Path("lex")},  // Ä without a map
      {"--in", Path("missing.txt"), "--out", Path("lex")},
      {"--in", Path("empty.txt"), "--out", Path("lex")},
      {"--in", Path("words.txt"), "--out", Path("lex"), "--letters", Path("bad.letters")},
      {"--out", Path("lex")},
      {"--in"},
      {"--what"},
      {"--in", Path("words.txt"), "--out", Path("no/such/dir/lex"), "--letters",
       Path("map.letters")},
  };
  // Some cases have a single argument, hence the size check before args[1].
  for (const auto& args : cases)
    ExpectOneLineFailure(LexBuild(args), args[0] + " " + (args.size() > 1 ? args[1] : ""));
}

TEST_F(Tools, WsGenPrintsReproduciblePuzzles) {
  ASSERT_EQ(
      LexBuild({"--in", Path("words.txt"), "--out", Path("xx"), "--letters", Path("map.letters")})
          .status,
      0);
  // The wsgen calls below pass no --letters: the map is found by its name beside the lexicon. The
  // rename has to follow LexBuild, which reads the map under its old name.
  fs::rename(dir / "map.letters", dir / "xx.letters");
  const auto text = WsGen({"--lex", Path("xx"), "--size", "6x4", "--seed", "3"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(WsGen({"--lex", Path("xx"), "--size", "6x4", "--seed", "3"}).out, text.out);

  // The grid (four rows), a blank line, then the words in order.
  std::istringstream lines(text.out);
  std::string line;
  for (int y = 0; y < 4; ++y) {
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_GE(line.size(), 6u);  // six letters; Ä takes two bytes
  }
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ(line, "");
  std::vector<std::string> words;
  while (std::getline(lines, line)) words.push_back(line);
  // Strings compare by unsigned bytes, so Ä (0xC3 0x84) sorts after Z, just as index 26 follows
  // 25.
  EXPECT_TRUE(std::is_sorted(words.begin(), words.end()));

  const auto json = WsGen(
      {"--lex", Path("xx"), "--size", "6x4", "--seed", "3", "--format", "json", "--count", "2"});
  ASSERT_EQ(json.status, 0) << json.err;
  std::istringstream objects(json.out);
  int count = 0;
  // With --format json each puzzle is one line, so every line must parse on its own.
  while (std::getline(objects, line)) {
    const auto j = nlohmann::json::parse(line);
    EXPECT_EQ(j["width"], 6);
    EXPECT_EQ(j["height"], 4);
    EXPECT_EQ(j["language"], "xx");
    ASSERT_EQ(j["letters"].size(), 4u);
    for (const auto& w : j["words"]) {
      // The cells spell the word, in letter order (ASCII words only: compare byte by byte).
      const std::string word = w["word"];
      // word.size() counts bytes, so a word with Ä would have more bytes than cells.
      if (word.find('\xC3') != std::string::npos) continue;
      ASSERT_EQ(w["cells"].size(), word.size());
      for (std::size_t k = 0; k < word.size(); ++k) {
        const int x = w["cells"][k][0], y = w["cells"][k][1];
        const std::string row = j["letters"][y];
        // Rows may hold two-byte letters before x: locate the x-th character.
        std::size_t at = 0;
        // A byte of 0xC0 or above starts a two-byte letter. In a row starting DÄM, x = 2 moves
        // `at` from 0 to 1 past D, then to 3 past Ä, where M is.
        for (int c = 0; c < x; ++c) at += static_cast<unsigned char>(row[at]) >= 0xC0 ? 2 : 1;
        EXPECT_EQ(row[at], word[k]);
      }
    }
    ++count;
  }
  EXPECT_EQ(count, 2);

  // Ä is one cell of the pattern although it is two bytes, so this asks for five letters.
  const auto query = WsGen({"--lex", Path("xx"), "--query", "D\xC3\x84..N"});
  EXPECT_EQ(query.status, 0) << query.err;
  EXPECT_EQ(query.out, "D\xC3\x84MON\n");
  const auto three = WsGen({"--lex", Path("xx"), "--query", "..."});
  std::set<std::string> found;
  std::istringstream q(three.out);
  while (std::getline(q, line)) found.insert(line);
  // Compared as a set because the query has no seed and its order may vary.
  EXPECT_EQ(found, (std::set<std::string>{"CAT", "CAR", "ARC", "RAT", "TAR"}));
}

// Every puzzle of a code language has its code; the code prints the same puzzle again, and puzzle
// n of --seed S is the first of --seed S + n.
TEST_F(Tools, WsGenPrintsEachPuzzlesCodeAndTheCodeGivesItBack) {
  for (const char* language : {"en", "pl"}) {
    SCOPED_TRACE(language);
    // The start is one below INT32_MAX, so the three puzzles cross the end of the seed range.
    const auto json = WsGen({"--lang", language, "--size", "9x7", "--seed", "2147483646", "--count",
                             "3", "--format", "json"});
    ASSERT_EQ(json.status, 0) << json.err;
    std::istringstream objects(json.out);
    std::string line;
    std::vector<std::string> codes;
    // n is the distance from the starting seed. The sum is made in unsigned arithmetic because a
    // signed one would overflow at n = 2.
    for (int n = 0; std::getline(objects, line); ++n) {
      const auto j = nlohmann::json::parse(line);
      // j is const, and reading a missing key of a const object with [] is undefined, so the key
      // is checked first.
      ASSERT_TRUE(j.contains("code"));
      const std::string code = j["code"];
      codes.push_back(code);
      // getline dropped the newline, so it is put back to compare the whole output.
      EXPECT_EQ(WsGen({"--code", code, "--format", "json"}).out, line + "\n");
      // Seeds wrap: 2147483646 + 2 is INT32_MIN.
      const std::string seed = std::to_string(static_cast<std::int32_t>(
          static_cast<std::uint32_t>(2147483646u) + static_cast<std::uint32_t>(n)));
      EXPECT_EQ(
          WsGen({"--lang", language, "--size", "9x7", "--seed", seed, "--format", "json"}).out,
          line + "\n");
    }
    // Stops here if puzzles are missing, since codes[1] is read below.
    ASSERT_EQ(codes.size(), 3u);
    EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), 3u);
    // Text: the code's line first, then the grid and the words; case and look-alikes are read.
    std::string lower = codes[1];
    // tolower is undefined for negative values, which a plain char may hold.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto text = WsGen({"--code", lower});
    ASSERT_EQ(text.status, 0) << text.err;
    // The line shows the code as first printed, not in the lowercase form that was typed.
    EXPECT_EQ(text.out.substr(0, text.out.find('\n')), "Code: " + codes[1]);
  }
  // Without --seed every puzzle still has a code that gives it back.
  const auto fresh = WsGen({"--lang", "de", "--size", "8x8", "--count", "2", "--format", "json"});
  ASSERT_EQ(fresh.status, 0) << fresh.err;
  std::istringstream objects(fresh.out);
  std::string line;
  while (std::getline(objects, line)) {
    const auto j = nlohmann::json::parse(line);
    EXPECT_EQ(WsGen({"--code", j["code"], "--format", "json"}).out, line + "\n");
  }
  // A lexicon file of its own has no code: no member, no line.
  ASSERT_EQ(
      LexBuild({"--in", Path("words.txt"), "--out", Path("xx"), "--letters", Path("map.letters")})
          .status,
      0);
  const auto own = WsGen({"--lex", Path("xx"), "--size", "6x4", "--seed", "3", "--format", "json"});
  EXPECT_FALSE(nlohmann::json::parse(own.out).contains("code"));
  EXPECT_EQ(WsGen({"--lex", Path("xx"), "--size", "6x4", "--seed", "3"}).out.find("Code:"),
            std::string::npos);
}

TEST_F(Tools, WsGenFailsInOneLine) {
  ASSERT_EQ(
      LexBuild({"--in", Path("words.txt"), "--out", Path("xx"), "--letters", Path("map.letters")})
          .status,
      0);
  const std::string lex = TestSupport::ReadFile(Path("xx"));
  // Half the file keeps the signature but ends before its last records.
  TestSupport::WriteFile(Path("cut"), lex.substr(0, lex.size() / 2));
  TestSupport::WriteFile(Path("text"), "not a lexicon\n");
  // Letter indexes end at 31.
  TestSupport::WriteFile(Path("bad.letters"), "40\tX\n");
  // The --code rows at the end start with a code whose last two digits are swapped and one that is
  // a digit short; the other four show that --code cannot be combined with --seed, --lang, --size
  // or --lex.
  const std::vector<std::vector<std::string>> cases = {
      {"--lex", Path("cut")},
      {"--lex", Path("text")},
      {"--lex", Path("missing")},
      {"--lex", Path("xx"), "--letters", Path("bad.letters")},
      {"--lang", "../etc"},
      {"--lang", "zz", "--data", dir.string()},
      {"--lex", Path("xx"), "--size", "0x4"},
      {"--lex", Path("xx"), "--size", "4x"},
      {"--lex", Path("xx"), "--size", "300x4"},
      {"--lex", Path("xx"), "--seed", "x"},
      {"--lex", Path("xx"), "--count", "-1"},
      {"--lex", Path("xx"), "--format", "yaml"},
      {"--lex", Path("xx"), "--query", "caT"},
      {"--lex", Path("xx"), "--query"},
      {"--lex", Path("xx"), "--query", std::string(5000, '.')},
      {"--lex", Path("xx"), "--data", dir.string()},
      {"--verbose"},
      {"--code", "08B1-W000-0097"},
      {"--code", "08B1-W000-007"},
      {"--code", "08B1-W000-0079", "--seed", "3"},
      {"--code", "08B1-W000-0079", "--lang", "en"},
      {"--code", "08B1-W000-0079", "--size", "4x4"},
      {"--code", "08B1-W000-0079", "--lex", Path("xx")},
  };
  for (const auto& args : cases) {
    std::string what;
    // Many cases begin with the same two arguments, so the label joins them all.
    for (const auto& a : args) what += a + " ";
    ExpectOneLineFailure(WsGen(args), what);
  }
}

}  // namespace
