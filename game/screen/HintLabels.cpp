// The hints' texts per interface language.
#include "game/screen/HintLabels.h"

#include <array>
#include <utility>

#include "app/localization/Loc.h"
#include "app/localization/SystemLanguage.h"

const HintLabels& HintLabels::For(const Loc& loc) {
  // Built at the first call and kept until the program ends, so the returned references stay
  // valid. The 20 s in the texts is plain text: a change of HintButton's fullPenalty must be made
  // here too.
  static const std::array<std::pair<SystemLanguage, HintLabels>, 8> labels{{
      {SystemLanguage::English,
       {"Again: word +20 s", "Hints used: {0}. This time is not entered in the best times."}},
      {SystemLanguage::French,
       {"Encore : mot +20 s",
        "Indices utilisés : {0}. Ce temps n'entre pas dans les meilleurs temps."}},
      {SystemLanguage::German,
       {"Nochmal: Wort +20 s",
        "Benutzte Hinweise: {0}. Diese Zeit zählt nicht zu den Bestzeiten."}},
      {SystemLanguage::Spanish,
       {"Otra vez: palabra +20 s",
        "Pistas usadas: {0}. Este tiempo no entra en los mejores tiempos."}},
      {SystemLanguage::Italian,
       {"Ancora: parola +20 s", "Aiuti usati: {0}. Questo tempo non entra tra i tempi migliori."}},
      {SystemLanguage::Dutch,
       {"Nogmaals: woord +20 s",
        "Gebruikte hints: {0}. Deze tijd telt niet mee voor de beste tijden."}},
      {SystemLanguage::Polish,
       {"Jeszcze raz: słowo +20 s",
        "Użyte podpowiedzi: {0}. Ten czas nie trafia do najlepszych czasów."}},
      {SystemLanguage::Portuguese,
       {"De novo: palavra +20 s", "Dicas usadas: {0}. Este tempo não entra nos melhores tempos."}},
  }};
  for (const auto& [language, entry] : labels) {
    // Compares addresses, not contents: loc has to be the very table GetLocalization returns, and
    // a copy of it would get the English labels.
    if (&Loc::GetLocalization(SystemLanguages::Number(language)) == &loc) return entry;
  }
  // English must stay the first entry, as it is the fallback.
  return labels[0].second;
}

// Fills the first {0} only, three characters long: 3 hints give "Hints used: 3." in English. A
// text without the placeholder comes back unchanged.
std::string HintLabels::SolvedWith(int hints) const {
  std::string text = solvedWithHints;
  const auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(hints));
  return text;
}
