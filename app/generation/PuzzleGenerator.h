// PuzzleGenerator: builds one puzzle on a worker thread and reports it on the main thread.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/base/ServiceEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "puzzle/PuzzleCode.h"

namespace Tamsel::WordSearch {
class WSLex;
class WSLexTables;
class WSPuzzle;
}  // namespace Tamsel::WordSearch

// Each request runs on a new worker thread, which builds the puzzle, stores it, clears
// IsRunning and, last, raises the completion flag with release ordering. The per-frame step
// (which runs only while the component is enabled) reads the flag with acquire ordering,
// raises OnGenerationFinished and clears it. A build that throws is logged and still finishes:
// generatedPuzzle is then null (the puzzle could not be constructed) or a puzzle whose IsReady
// is false.
class PuzzleGenerator : public Engine::Component {
 public:
  using Puzzle = std::shared_ptr<Tamsel::WordSearch::WSPuzzle>;
  using Lexicon = std::shared_ptr<const Tamsel::WordSearch::WSLex>;

  Tamsel::ServiceEvent<> OnGenerationFinished;

  PuzzleGenerator() = default;
  // A copy has no build and no listeners.
  PuzzleGenerator(const PuzzleGenerator& other) : Component(other) {}
  ~PuzzleGenerator() override;

  // Starts a build of a puzzle of `puzzleSize` (x columns, y rows) in `language` from `lex`
  // and returns at once. Throws std::logic_error while a build is running.
  void GenerateInBackground(const std::string& language, Lexicon lex,
                            Engine::Vector2Int puzzleSize);

  // Starts a build of the one puzzle `key` names, from its language's `tables` (the child order
  // and the generator both start from the key's seed). Throws std::logic_error while a build is
  // running.
  void GenerateInBackground(const Tamsel::WordSearch::PuzzleKey& key,
                            std::shared_ptr<const Tamsel::WordSearch::WSLexTables> tables);

  bool IsRunning() const { return _isRunning.load(std::memory_order_acquire); }
  // The puzzle of the last build once it has ended (null before and while a build runs).
  Puzzle generatedPuzzle() const;
  // The key of the last build when it was a keyed one (read like generatedPuzzle).
  std::optional<Tamsel::WordSearch::PuzzleKey> generatedKey() const;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Build();
  void JoinWorker();
  void StartWorker();

  std::thread _worker;
  Lexicon _lex;
  std::shared_ptr<const Tamsel::WordSearch::WSLexTables> _tables;
  std::optional<Tamsel::WordSearch::PuzzleKey> _key;
  std::string _language;
  Engine::Vector2Int _puzzleSize;
  // Written by the worker before _resultReady (release); read after it (acquire).
  Puzzle _generatedPuzzle;
  std::atomic<bool> _resultReady{false};
  std::atomic<bool> _isRunning{false};
  std::atomic<bool> _finished{false};
};
