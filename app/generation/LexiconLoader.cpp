// LexiconLoader: reading "Lex/<code>" and "Lex/<code>.letters" from the resources.
#include "app/generation/LexiconLoader.h"

#include <optional>
#include <vector>

#include "platform/diagnostics/CrashReporter.h"
#include "platform/system/Resources.h"
#include "puzzle/ByteReader.h"
#include "puzzle/LetterMap.h"
#include "puzzle/TSRandom.h"
#include "puzzle/WSLex.h"
#include "puzzle/WSLexTables.h"

namespace {

using Tamsel::WordSearch::LetterMap;
using Tamsel::WordSearch::WSLex;

// Turns a language code into checked lexicon tables, a word structure over them and a letter map.
// Both LoadLexicon overloads go through Load, which takes its tables from LoadTables;
// LoadLexiconTables stops at the tables. On these paths a standard exception from parsing comes
// out as LexiconLoadError, while LoadLetterMap falls back to the default map.
std::string ResourceName(const std::string& language) {
  return "Lex/" + language;
}

// The checked tables of `language`'s lexicon, read once per language and run, with its letter map
// checked too: a damaged map would show wrong letters, so the lexicon is refused with it and the
// caller's fallback to another language applies.
std::shared_ptr<const Tamsel::WordSearch::WSLexTables> LoadTables(const std::string& language,
                                                                  LetterMap* lettersOut) {
  // Checked before the code becomes part of a resource name, so only two to eight letters a-z can
  // follow "Lex/".
  if (!IsLexiconLanguageCode(language))
    throw LexiconLoadError("No lexicon for the language code \"" + language + "\"");
  const std::string name = ResourceName(language);
  const std::optional<std::vector<std::uint8_t>> bytes = Engine::Resources::LoadBytes(name);
  if (!bytes) throw LexiconLoadError("The lexicon resource " + name + " is missing or unreadable");
  std::shared_ptr<const Tamsel::WordSearch::WSLexTables> tables;
  try {
    tables = Tamsel::WordSearch::WSLexTables::Shared(language, *bytes);
  } catch (const std::exception& error) {
    throw LexiconLoadError("The lexicon resource " + name + " is damaged: " + error.what());
  }
  if (tables->NumNodes() <= 0)
    throw LexiconLoadError("The lexicon resource " + name + " holds no words");
  LetterMap letters;
  const std::string lettersName = name + std::string(LetterMap::LettersFileSuffix);
  // A language without a letter map keeps the default-constructed one; only a map that is present
  // but fails to parse refuses the lexicon.
  if (const std::optional<std::string> text = Engine::Resources::LoadText(lettersName)) {
    try {
      letters = LetterMap::Parse(*text);
    } catch (const std::exception& error) {
      throw LexiconLoadError("The letter map " + lettersName + " is damaged: " + error.what());
    }
  }
  // Written after the last check, so a throw leaves the caller's map as it was.
  if (lettersOut) *lettersOut = std::move(letters);
  return tables;
}

// Every load goes through here, so tables built at load time can later be kept per language.
PuzzleLexicon Load(const std::string& language, Tamsel::Utils::TSRandom* permutations) {
  LetterMap letters;
  auto tables = LoadTables(language, &letters);
  std::shared_ptr<const WSLex> words;
  try {
    // Building the words over checked tables can still throw, so this step has its own translation
    // to LexiconLoadError.
    words = permutations ? std::make_shared<const WSLex>(tables, *permutations)
                         : std::make_shared<const WSLex>(tables);
  } catch (const std::exception& error) {
    throw LexiconLoadError("The lexicon resource " + ResourceName(language) +
                           " is damaged: " + error.what());
  }
  return {language, std::move(words), std::make_shared<const LetterMap>(std::move(letters))};
}

}  // namespace

bool IsLexiconLanguageCode(const std::string& language) {
  // "en" passes; "e" is too short, and "EN" and "en-US" fail on their first character outside a-z.
  if (language.size() < 2 || language.size() > 8) return false;
  for (char c : language)
    if (c < 'a' || c > 'z') return false;
  return true;
}

PuzzleLexicon LoadLexicon(const std::string& language) {
  return Load(language, nullptr);
}

PuzzleLexicon LoadLexicon(const std::string& language, Tamsel::Utils::TSRandom& permutations) {
  return Load(language, &permutations);
}

std::shared_ptr<const Tamsel::WordSearch::WSLexTables> LoadLexiconTables(
    const std::string& language) {
  // The null only drops the map from the result: LoadTables still parses it, so a damaged map
  // refuses the tables too.
  return LoadTables(language, nullptr);
}

LetterMap LoadLetterMap(const std::string& language) {
  LetterMap map;
  if (!IsLexiconLanguageCode(language)) return map;
  Tamsel::CrashReporter::TryOrReport([&] {
    const std::string name = ResourceName(language) + std::string(LetterMap::LettersFileSuffix);
    // The map is assigned only once Parse has returned, so a throw leaves the default in place;
    // absent text leaves it there without an exception.
    if (std::optional<std::string> text = Engine::Resources::LoadText(name))
      map = LetterMap::Parse(*text);
  });
  return map;
}
