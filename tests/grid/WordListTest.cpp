// The word list: dealing words over the columns, reordering found words, colours, scroll reset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/pools/IndexedObjectPool.h"
#include "game/grid/PuzzleLetters.h"
#include "game/grid/WordGrid.h"
#include "game/wordlist/WordList.h"
#include "game/wordlist/WordListItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "tests/grid/GridTestScene.h"

namespace {

using GridTest::ColumnWords;
using GridTest::GridScene;
using GridTest::ListedWord;
using GridTest::MakePuzzle;
using Tamsel::WordSearch::WSColor;
using Tamsel::WordSearch::WSPuzzle;
using Words = std::vector<ListedWord>;

// Passed to the model with each found selection. The colours the tests compare on list items come
// from the list itself, through itemColorFound(), itemColorNormal() or SetColors.
constexpr WSColor kMark{0.5f, 0.5f, 0.9f, 0.6f};

// Builds a fresh scene for each test. The tests drive the list through its public calls and read
// the result back from the scene's columns.
class WordListTest : public testing::Test {
 protected:
  // Time, input and the letter cache are static state that outlives a scene, so they are reset
  // before the new scene is built; otherwise one test could influence the next.
  void SetUp() override {
    Engine::Time::Reset();
    Engine::InputFeed::Reset();
    PuzzleLetters::ClearCache();
    scene = std::make_unique<GridScene>(GridTest::SceneOptions{.withDataManager = false});
    list = scene->wordList;
  }
  // The scene goes first, while the static state is still as the test left it. From here on `list`
  // dangles.
  void TearDown() override {
    scene.reset();
    Engine::Time::Reset();
    Engine::InputFeed::Reset();
  }

  // Five words, alphabetically A.. to E..
  static std::shared_ptr<WSPuzzle> FiveWords() {
    // The words are given out of order on purpose, so the expected columns also prove the sorting.
    // Each word lies in the row of its alphabetical rank: ANT in row 0, ELK in row 4.
    return MakePuzzle(8, 8,
                      {{"ELK", 0, 4, 1, 0},
                       {"ANT", 0, 0, 1, 0},
                       {"DOE", 0, 3, 1, 0},
                       {"BEE", 0, 1, 1, 0},
                       {"COW", 0, 2, 1, 0}});
  }
  // Marks a word found in the model, as a drag over it would.
  static void MarkFound(WSPuzzle& puzzle, const std::string& letters) {
    // Changes only the model. The list shows the change after UpdateWord or UpdateDisplayedWords,
    // so tests call one of them afterwards.
    const auto word = GridTest::FindWord(puzzle, letters);
    auto selection = std::make_shared<Tamsel::WordSearch::Word>();
    for (auto* cell : word->Cells()) selection->AddCell(cell);
    puzzle.MarkFound(word.get(), selection, kMark);
  }
  Words Column(int i) const { return ColumnWords(*scene->columns[static_cast<std::size_t>(i)]); }

  std::unique_ptr<GridScene> scene;
  // Borrowed from the scene, which owns it.
  WordList* list = nullptr;
};

TEST_F(WordListTest, WordsAreDealtOverTheColumnsInTurn) {
  const auto puzzle = FiveWords();
  list->UpdateDisplayedWords(puzzle->Words());
  // The sorted words alternate between the two columns: ANT 0, BEE 1, COW 0, DOE 1, ELK 0. With
  // five words the first column gets the extra one.
  EXPECT_EQ(Column(0), (Words{{"ANT", false}, {"COW", false}, {"ELK", false}}));
  EXPECT_EQ(Column(1), (Words{{"BEE", false}, {"DOE", false}}));
  EXPECT_EQ(list->itemCount(), 5u);
}

TEST_F(WordListTest, AFoundWordIsGreyedAndMovesToTheEndOfItsColumn) {
  const auto puzzle = FiveWords();
  list->UpdateDisplayedWords(puzzle->Words());
  MarkFound(*puzzle, "COW");
  list->UpdateWord(*GridTest::FindWord(*puzzle, "COW"));
  // COW leaves the middle, ELK closes the gap, and COW stays in the column it was dealt to.
  EXPECT_EQ(Column(0), (Words{{"ANT", false}, {"ELK", false}, {"COW", true}}));
  EXPECT_EQ(Column(1), (Words{{"BEE", false}, {"DOE", false}})) << "the other column is unchanged";
  const WordListItem* cow = list->ItemFor("COW");
  ASSERT_NE(cow, nullptr);
  EXPECT_EQ(cow->text().color, list->itemColorFound());
  EXPECT_EQ(list->ItemFor("ANT")->text().color, list->itemColorNormal());
}

TEST_F(WordListTest, ARestoredPuzzleShowsItsFoundWordsGreyedAtTheEnds) {
  const auto puzzle = FiveWords();
  MarkFound(*puzzle, "ANT");
  MarkFound(*puzzle, "BEE");
  // The words are already found when the list is filled, so this call alone has to grey and
  // reorder them, without UpdateWord.
  list->UpdateDisplayedWords(puzzle->Words());
  // Dealing ignores the found state, which only reorders within a column. If found words were
  // moved back before dealing, the first column would read COW, ELK, BEE instead.
  EXPECT_EQ(Column(0), (Words{{"COW", false}, {"ELK", false}, {"ANT", true}}));
  EXPECT_EQ(Column(1), (Words{{"DOE", false}, {"BEE", true}}));
}

TEST_F(WordListTest, ANewPuzzleReusesTheItemsAndHidesTheRest) {
  const auto first = FiveWords();
  list->UpdateDisplayedWords(first->Words());
  // Leaves one item greyed and moved, so the second puzzle also proves that reused items lose
  // their found state and old order.
  MarkFound(*first, "ANT");
  list->UpdateWord(*GridTest::FindWord(*first, "ANT"));
  const auto second =
      MakePuzzle(8, 8, {{"OWL", 0, 0, 1, 0}, {"YAK", 0, 1, 1, 0}, {"GNU", 0, 2, 1, 0}});
  list->UpdateDisplayedWords(second->Words());
  EXPECT_EQ(Column(0), (Words{{"GNU", false}, {"YAK", false}}));
  EXPECT_EQ(Column(1), (Words{{"OWL", false}}));
  // The pool still holds the five items of the first puzzle, while itemCount() counts just the
  // three in use.
  EXPECT_EQ(scene->itemPool->currentSize(), 5) << "no new items";
  EXPECT_EQ(list->ItemFor("ANT"), nullptr);
  EXPECT_EQ(list->itemCount(), 3u);
}

TEST_F(WordListTest, SetColorsRecoloursEveryItemByItsState) {
  const auto puzzle = FiveWords();
  list->UpdateDisplayedWords(puzzle->Words());
  MarkFound(*puzzle, "DOE");
  list->UpdateWord(*GridTest::FindWord(*puzzle, "DOE"));
  const Engine::Color normal{0.9f, 0.9f, 0.85f, 1}, found{0.4f, 0.4f, 0.45f, 1};
  // Called after DOE is found, so the new colours have to be chosen by each item's state.
  list->SetColors(normal, found);
  EXPECT_EQ(list->ItemFor("DOE")->text().color, found);
  EXPECT_EQ(list->ItemFor("ELK")->text().color, normal);
}

TEST_F(WordListTest, AnUnlistedWordIsIgnored) {
  const auto puzzle = FiveWords();
  list->UpdateDisplayedWords(puzzle->Words());
  const auto other = MakePuzzle(4, 4, {{"OWL", 0, 0, 1, 0}});
  // OWL belongs to another puzzle and has no item here; the total of five shows that none was
  // added or dropped.
  list->UpdateWord(*other->Words()[0]);
  EXPECT_EQ(Column(0).size() + Column(1).size(), 5u);
}

TEST_F(WordListTest, TheScrollViewGoesToItsStartOneFrameLater) {
  std::vector<GridTest::Placement> many;  // 36 words, one per row
  // The second and third letters count up in base 26, which keeps the words distinct: 0 gives ZAA,
  // 25 gives ZZA, 26 gives ZAB.
  for (int i = 0; i < 36; ++i)
    many.push_back(
        {{'Z', static_cast<char>('A' + i % 26), static_cast<char>('A' + i / 26)}, 0, i, 1, 0});
  const auto puzzle = MakePuzzle(3, 36, many);
  list->UpdateDisplayedWords(puzzle->Words());
  scene->Step(2);  // laid out: the content is taller than the view
  // Moves the view away from its start, since a reset could not be seen otherwise; the assertion
  // below confirms that the move held.
  scene->scroll->SetNormalizedPosition({0, 1});
  scene->Step();
  ASSERT_GT(scene->scroll->verticalNormalizedPosition(), 0.99f);
  // The same words again: refilling the list is enough to trigger the reset, which takes effect in
  // the next Step.
  list->UpdateDisplayedWords(puzzle->Words());
  EXPECT_GT(scene->scroll->verticalNormalizedPosition(), 0.99f) << "not in the same frame";
  scene->Step();
  EXPECT_LT(scene->scroll->verticalNormalizedPosition(), 0.01f);
  EXPECT_LT(scene->scroll->horizontalNormalizedPosition(), 0.01f);
}

}  // namespace
