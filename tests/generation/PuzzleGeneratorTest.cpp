// PuzzleGenerator: one report per build in the first enabled frame after it ends, failures
// included.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>

#include "app/generation/LexiconLoader.h"
#include "app/generation/PuzzleGenerator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "puzzle/SeededPuzzle.h"
#include "puzzle/WSLex.h"
#include "puzzle/WSLexTables.h"
#include "puzzle/WSPuzzle.h"
#include "tests/support/LogCapture.h"

using Tamsel::WordSearch::WSLex;

namespace {

// Runs the generator in a scene that is stepped by hand, so the end of the worker and the frame
// that reports it can be told apart. A test starts a build, waits with WaitForBuild, which steps
// no frame, and then steps the scene to let the report through. The fixture's listener counts the
// reports and keeps the puzzle that was visible while the handler ran.
std::shared_ptr<const WSLex> EnglishLexicon() {
  return LoadLexicon("en").words;
}

class PuzzleGeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Time::Reset();
    generator = &scene.CreateGameObject("Generator").AddComponent<PuzzleGenerator>();
    generator->OnGenerationFinished.AddListener([this] {
      ++finished;
      puzzleInHandler = generator->generatedPuzzle();
    });
    scene.Step(1.0f / 60);
  }

  // Waits (without stepping) until the worker has ended the build.
  void WaitForBuild() {
    // The bound turns a build that never ends into a failed assertion instead of a test run that
    // hangs.
    for (long i = 0; generator->IsRunning() && i < 100'000'000; ++i) std::this_thread::yield();
    ASSERT_FALSE(generator->IsRunning());
  }

  Engine::Scene scene;
  PuzzleGenerator* generator = nullptr;
  int finished = 0;
  PuzzleGenerator::Puzzle puzzleInHandler;
};

TEST_F(PuzzleGeneratorTest, ABuildIsReportedOnceInTheFirstEnabledFrameAfterItEnds) {
  generator->SetEnabled(false);
  generator->GenerateInBackground("en", EnglishLexicon(), {9, 12});
  WaitForBuild();
  // The build has ended by now, so what holds the report back during these frames is the disabled
  // state.
  for (int i = 0; i < 3; ++i) scene.Step(1.0f / 60);
  EXPECT_EQ(finished, 0);  // a disabled generator holds the report

  generator->SetEnabled(true);
  scene.Step(1.0f / 60);
  EXPECT_EQ(finished, 1);
  scene.Step(1.0f / 60);
  EXPECT_EQ(finished, 1);

  ASSERT_NE(puzzleInHandler, nullptr);
  EXPECT_EQ(puzzleInHandler, generator->generatedPuzzle());
  EXPECT_TRUE(puzzleInHandler->IsReady());
  EXPECT_EQ(puzzleInHandler->Width(), 9);
  EXPECT_EQ(puzzleInHandler->Height(), 12);
  EXPECT_EQ(puzzleInHandler->Language(), "en");
  EXPECT_FALSE(puzzleInHandler->Words().empty());
}

// A keyed build is the key's puzzle and reports its key; a build without one has none.
TEST_F(PuzzleGeneratorTest, AKeyedBuildGivesTheKeysPuzzleAndItsKey) {
  const Tamsel::WordSearch::PuzzleKey key{"en", 9, 12, 31337};
  const auto tables = LoadLexiconTables("en");
  generator->GenerateInBackground(key, tables);
  WaitForBuild();
  scene.Step(1.0f / 60);
  ASSERT_EQ(finished, 1);
  ASSERT_NE(puzzleInHandler, nullptr);
  // The same key and tables, built directly on this thread. Equal text shows that the key settles
  // the puzzle, wherever it is built.
  Tamsel::WordSearch::WSPuzzle expected(9, 12);
  Tamsel::WordSearch::BuildSeededPuzzle(expected, tables, key);
  EXPECT_EQ(puzzleInHandler->ToString(), expected.ToString());
  EXPECT_EQ(generator->generatedKey(), key);

  generator->GenerateInBackground("en", EnglishLexicon(), {9, 12});
  // The earlier key has to be gone as soon as the new request is made, not when its report comes.
  EXPECT_FALSE(generator->generatedKey()) << "none while it runs";
  WaitForBuild();
  scene.Step(1.0f / 60);
  EXPECT_EQ(finished, 2);
  EXPECT_FALSE(generator->generatedKey());
}

TEST_F(PuzzleGeneratorTest, ABuildThatThrowsIsLoggedAndStillReportedOnce) {
  TestSupport::LogCapture capture;
  // A width of 0 leaves no cells, so the build throws. That must end as one log entry and one
  // report, with a puzzle object that is there but not ready.
  generator->GenerateInBackground("en", EnglishLexicon(), {0, 7});
  WaitForBuild();
  scene.Step(1.0f / 60);
  scene.Step(1.0f / 60);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(capture.Count(Engine::LogType::Exception, "a puzzle needs at least one cell"), 1);
  ASSERT_NE(generator->generatedPuzzle(), nullptr);
  EXPECT_FALSE(generator->generatedPuzzle()->IsReady());
}

TEST_F(PuzzleGeneratorTest, EachRequestGetsItsOwnBuildAndAHandlerMayStartTheNext) {
  auto lex = EnglishLexicon();
  int started = 0;
  // This runs inside the report. The first two reports ask for widths 7 and 8 and the third asks
  // for nothing, so the three builds have widths 6, 7 and 8.
  generator->OnGenerationFinished.AddListener([&] {
    if (++started < 3) generator->GenerateInBackground("en", lex, {6 + started, 6});
  });
  generator->GenerateInBackground("en", lex, {6, 6});
  // Each report may start the next build, so the loop steps frames until the third report; the
  // bound ends it if one is lost.
  for (int i = 0; finished < 3 && i < 10'000'000; ++i) {
    scene.Step(1.0f / 60);
    std::this_thread::yield();
  }
  EXPECT_EQ(finished, 3);
  ASSERT_NE(generator->generatedPuzzle(), nullptr);
  EXPECT_EQ(generator->generatedPuzzle()->Width(), 8);
}

TEST_F(PuzzleGeneratorTest, DestroyingTheGeneratorWaitsForItsBuild) {
  generator->GenerateInBackground("en", EnglishLexicon(), {12, 16});
  scene.Destroy(generator->gameObject());
  scene.Step(1.0f / 60);  // the destruction step joins the worker
  // The listener counts into the fixture, which is still alive, so a late report would show here.
  EXPECT_EQ(finished, 0);
}

}  // namespace
