// PuzzleLetters: the per-language cache of letter maps.
#include "game/grid/PuzzleLetters.h"

#include <map>
#include <optional>

#include "platform/system/Resources.h"
#include "platform/diagnostics/CrashReporter.h"

namespace {

using Tamsel::WordSearch::LetterMap;

std::map<std::string, LetterMap, std::less<>>& Cache() {
  static std::map<std::string, LetterMap, std::less<>> cache;
  return cache;
}

// Two to eight lower-case ASCII letters; anything else (a damaged save file) has no map.
bool IsLanguageCode(std::string_view code) {
  if (code.size() < 2 || code.size() > 8) return false;
  for (char c : code)
    if (c < 'a' || c > 'z') return false;
  return true;
}

LetterMap Load(const std::string& language) {
  LetterMap map;
  if (!IsLanguageCode(language)) return map;
  Tamsel::CrashReporter::TryOrReport([&] {
    const std::string name = "Lex/" + language + std::string(LetterMap::LettersFileSuffix);
    if (std::optional<std::string> text = Engine::Resources::LoadText(name)) map = LetterMap::Parse(*text);
  });
  return map;
}

}  // namespace

const LetterMap& PuzzleLetters::ForLanguage(const std::string& language) {
  auto& cache = Cache();
  auto it = cache.find(language);
  if (it == cache.end()) it = cache.emplace(language, Load(language)).first;
  return it->second;
}

std::string PuzzleLetters::Display(const std::string& language, std::string_view letters) {
  return ForLanguage(language).Decode(letters);
}

void PuzzleLetters::ClearCache() { Cache().clear(); }
