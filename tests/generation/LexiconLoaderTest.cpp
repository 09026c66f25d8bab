// Loading a lexicon by language: errors name the resource, and a damaged letter map refuses the
// lexicon.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/generation/LexiconLoader.h"
#include "platform/system/Resources.h"
#include "puzzle/WSLex.h"
#include "puzzle/WSLexTables.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace {

// Each test gets a temporary folder as its resource root and puts lexicon files into it under
// made-up language names. The real English lexicon is read before the root is switched, and its
// bytes, whole or cut, are the base of the variants. ErrorOf runs both loaders on one language and
// expects the same text from them, so a case checks two load paths at once. The root is shared
// state, so TearDown has to put the saved one back.
class LexiconLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _savedRoot = Engine::Resources::Root();
    std::filesystem::create_directories(_dir / "Lex");
    _english = TestSupport::ReadFile(_savedRoot + "/Lex/en");
    Engine::Resources::SetRoot(_dir.Path());
  }
  void TearDown() override { Engine::Resources::SetRoot(_savedRoot); }

  void Put(const std::string& name, const std::string& bytes) {
    TestSupport::WriteFile(_dir / name, bytes);
  }
  // The error of LoadLexicon, which LoadLexiconTables (a keyed build's load) must give too.
  static std::string ErrorOf(const std::string& language) {
    // An empty result means that neither loader threw a LexiconLoadError. An exception of another
    // type is not caught here and fails the test.
    std::string words, tables;
    try {
      (void)LoadLexicon(language);
    } catch (const LexiconLoadError& error) {
      words = error.what();
    }
    try {
      (void)LoadLexiconTables(language);
    } catch (const LexiconLoadError& error) {
      tables = error.what();
    }
    EXPECT_EQ(tables, words) << language;
    return words;
  }

  TestSupport::TempDir _dir{"lg-lexloader"};
  std::string _savedRoot;
  std::string _english;
};

TEST_F(LexiconLoaderTest, ErrorsNameTheResourceAndADamagedLetterMapRefusesTheLexicon) {
  Put("Lex/aa", _english);
  Put("Lex/bb", _english.substr(0, _english.size() / 2));
  Put("Lex/cc", _english);
  // The lexicon beside it is whole, so the error can come from the letter map alone.
  Put("Lex/cc.letters", "27 ]\nnot a line\n");
  Put("Lex/dd", _english);
  Put("Lex/dd.letters", "");

  EXPECT_EQ(ErrorOf("aa"), "");
  EXPECT_GT(LoadLexicon("aa").words->NumNodes(), 0);
  EXPECT_GT(LoadLexiconTables("aa")->NumNodes(), 0);
  struct Case {
    const char* language;
    const char* named;
  } cases[] = {{"bb", "Lex/bb is damaged: "},
               {"cc", "Lex/cc.letters is damaged: "},
               {"zz", "Lex/zz is missing"}};
  for (const auto& c : cases)
    EXPECT_NE(ErrorOf(c.language).find(c.named), std::string::npos) << ErrorOf(c.language);
  EXPECT_EQ(ErrorOf("dd"), "");  // an empty map maps nothing
}

}  // namespace
