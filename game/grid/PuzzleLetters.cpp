// PuzzleLetters: the per-language cache of letter maps.
#include "game/grid/PuzzleLetters.h"

#include <map>

#include "app/generation/LexiconLoader.h"

namespace {

using Tamsel::WordSearch::LetterMap;

// Built on the first call. Map nodes never move on insertion, so references handed out by
// ForLanguage outlast later languages and end only with ClearCache.
std::map<std::string, LetterMap, std::less<>>& Cache() {
  static std::map<std::string, LetterMap, std::less<>> cache;
  return cache;
}

}  // namespace

// Whatever the loader returns is kept, so a language is loaded once until the cache is cleared.
const LetterMap& PuzzleLetters::ForLanguage(const std::string& language) {
  auto& cache = Cache();
  auto it = cache.find(language);
  if (it == cache.end()) it = cache.emplace(language, LoadLetterMap(language)).first;
  return it->second;
}

std::string PuzzleLetters::Display(const std::string& language, std::string_view letters) {
  return ForLanguage(language).Decode(letters);
}

void PuzzleLetters::ClearCache() {
  Cache().clear();
}
