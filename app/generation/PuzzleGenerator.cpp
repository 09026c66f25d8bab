// PuzzleGenerator: the build routine on the worker and the per-frame completion check.
#include "app/generation/PuzzleGenerator.h"

#include <exception>
#include <stdexcept>
#include <typeinfo>

#include "platform/Log.h"
#include "platform/diagnostics/TypeName.h"
#include "puzzle/SeededPuzzle.h"
#include "puzzle/WSLex.h"
#include "puzzle/WSLexTables.h"
#include "puzzle/WSPuzzle.h"

using Tamsel::WordSearch::WSPuzzle;

// Builds a puzzle on a worker thread from one of two kinds of input: a language with a ready
// lexicon, or a key with lexicon tables. Both GenerateInBackground overloads fill the same input
// fields and call StartWorker; Build reads them on the worker and publishes through atomic flags,
// and Update turns the last flag into the event. The inputs are plain fields, so they may change
// only after JoinWorker.
PuzzleGenerator::~PuzzleGenerator() {
  JoinWorker();
}

void PuzzleGenerator::GenerateInBackground(const std::string& language, Lexicon lex,
                                           Engine::Vector2Int puzzleSize) {
  // The puzzle model's shared random source belongs to one build at a time.
  if (IsRunning()) throw std::logic_error("PuzzleGenerator: a build is already running");
  JoinWorker();  // the previous build has ended; its thread is finishing
  _language = language;
  _lex = std::move(lex);
  _tables.reset();
  // Build chooses its path by whether _key is set, so a key left from an earlier build would send
  // this one down the seeded path.
  _key.reset();
  _puzzleSize = puzzleSize;
  StartWorker();
}

void PuzzleGenerator::GenerateInBackground(
    const Tamsel::WordSearch::PuzzleKey& key,
    std::shared_ptr<const Tamsel::WordSearch::WSLexTables> tables) {
  if (IsRunning()) throw std::logic_error("PuzzleGenerator: a build is already running");
  JoinWorker();
  _language = key.language;
  _lex.reset();
  _tables = std::move(tables);
  _key = key;
  _puzzleSize = {key.width, key.height};
  StartWorker();
}

void PuzzleGenerator::StartWorker() {
  // Set before the thread exists, so IsRunning is already true when GenerateInBackground returns,
  // and the old result is hidden before it is dropped.
  _isRunning.store(true, std::memory_order_release);
  _resultReady.store(false, std::memory_order_relaxed);
  _generatedPuzzle.reset();
  _worker = std::thread([this] { Build(); });
}

void PuzzleGenerator::Build() {
  Puzzle puzzle;
  try {
    puzzle = std::make_shared<WSPuzzle>(_puzzleSize.x, _puzzleSize.y);
    if (_key) {
      Tamsel::WordSearch::BuildSeededPuzzle(*puzzle, _tables, *_key);
    } else {
      if (!_lex) throw std::invalid_argument("PuzzleGenerator: no lexicon for the build");
      puzzle->Create(_language, *_lex);
    }
  } catch (const std::exception& e) {
    Engine::Log::Exception(Tamsel::FullTypeName(typeid(e)), e.what());
  } catch (...) {
    Engine::Log::Exception("unknown",
                           "PuzzleGenerator: the build failed with a non-standard error");
  }
  _lex.reset();  // the lexicon lives only for its build
  _tables.reset();
  _generatedPuzzle = std::move(puzzle);
  // Stored after the puzzle and before _isRunning is cleared: a reader that sees IsRunning false
  // after a build also finds the result ready.
  _resultReady.store(true, std::memory_order_release);
  _isRunning.store(false, std::memory_order_release);
  _finished.store(true, std::memory_order_release);
}

PuzzleGenerator::Puzzle PuzzleGenerator::generatedPuzzle() const {
  return _resultReady.load(std::memory_order_acquire) ? _generatedPuzzle : nullptr;
}

std::optional<Tamsel::WordSearch::PuzzleKey> PuzzleGenerator::generatedKey() const {
  // Empty after a build from a lexicon; a keyed build that failed still gives its key.
  return _resultReady.load(std::memory_order_acquire) ? _key : std::nullopt;
}

void PuzzleGenerator::Update() {
  // Cleared first, so a handler may start the next build.
  if (!_finished.exchange(false, std::memory_order_acq_rel)) return;
  OnGenerationFinished.Raise();
}

void PuzzleGenerator::OnDestroy() {
  // A build has no cancellation, so this blocks until Build has returned.
  JoinWorker();
}

void PuzzleGenerator::JoinWorker() {
  if (_worker.joinable()) _worker.join();
}
