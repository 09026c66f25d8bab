// The puzzle-language number to lexicon code table.
#include "app/localization/PuzzleLanguages.h"

#include <array>

namespace {

// Maps system-language numbers to lexicon codes through one small table. Find is the shared
// lookup, and its null result becomes either the English code or a false answer.
constexpr std::array<PuzzleLanguages::Language, 8> Table = {{
    {SystemLanguage::Dutch, "nl"},
    {SystemLanguage::English, "en"},
    {SystemLanguage::French, "fr"},
    {SystemLanguage::German, "de"},
    {SystemLanguage::Italian, "it"},
    {SystemLanguage::Polish, "pl"},
    {SystemLanguage::Portuguese, "pt"},
    {SystemLanguage::Spanish, "es"},
}};

constexpr std::string_view FallbackCode = "en";

// The pointer refers to the static table and stays valid for the life of the process.
const PuzzleLanguages::Language* Find(int languageNumber) {
  for (const auto& entry : Table)
    if (SystemLanguages::Number(entry.language) == languageNumber) return &entry;
  return nullptr;
}

}  // namespace

std::span<const PuzzleLanguages::Language> PuzzleLanguages::All() {
  return Table;
}

std::string_view PuzzleLanguages::LexiconCode(int languageNumber) {
  const Language* entry = Find(languageNumber);
  return entry != nullptr ? entry->lexiconCode : FallbackCode;
}

// Separates English itself from numbers that merely fall back to "en".
bool PuzzleLanguages::HasLexicon(int languageNumber) {
  return Find(languageNumber) != nullptr;
}

std::string PuzzleLanguages::CurrentLanguage(std::string_view forceLanguage, int storedLanguage) {
  // A forced code is returned as given, without a check against the table.
  if (!forceLanguage.empty()) return std::string(forceLanguage);
  return std::string(LexiconCode(storedLanguage));
}
