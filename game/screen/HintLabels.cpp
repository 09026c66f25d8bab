// The hints' texts per interface language.
#include "game/screen/HintLabels.h"

#include <array>
#include <utility>

#include "app/localization/Loc.h"
#include "app/localization/SystemLanguage.h"

const HintLabels& HintLabels::For(const Loc& loc) {
  static const std::array<std::pair<SystemLanguage, HintLabels>, 8> labels{{
      {SystemLanguage::English,
       {"First letter +5 s", "Again: word +20 s",
        "Hints used: {0}. This time is not entered in the best times."}},
      {SystemLanguage::French,
       {"Première lettre +5 s", "Encore : mot +20 s",
        "Indices utilisés : {0}. Ce temps n'entre pas dans les meilleurs temps."}},
      {SystemLanguage::German,
       {"Erster Buchstabe +5 s", "Nochmal: Wort +20 s",
        "Benutzte Hinweise: {0}. Diese Zeit zählt nicht zu den Bestzeiten."}},
      {SystemLanguage::Spanish,
       {"Primera letra +5 s", "Otra vez: palabra +20 s",
        "Pistas usadas: {0}. Este tiempo no entra en los mejores tiempos."}},
      {SystemLanguage::Italian,
       {"Prima lettera +5 s", "Ancora: parola +20 s",
        "Aiuti usati: {0}. Questo tempo non entra tra i tempi migliori."}},
      {SystemLanguage::Dutch,
       {"Eerste letter +5 s", "Nogmaals: woord +20 s",
        "Gebruikte hints: {0}. Deze tijd telt niet mee voor de beste tijden."}},
      {SystemLanguage::Polish,
       {"Pierwsza litera +5 s", "Jeszcze raz: słowo +20 s",
        "Użyte podpowiedzi: {0}. Ten czas nie trafia do najlepszych czasów."}},
      {SystemLanguage::Portuguese,
       {"Primeira letra +5 s", "De novo: palavra +20 s",
        "Dicas usadas: {0}. Este tempo não entra nos melhores tempos."}},
  }};
  for (const auto& [language, entry] : labels) {
    if (&Loc::GetLocalization(SystemLanguages::Number(language)) == &loc) return entry;
  }
  return labels[0].second;
}

std::string HintLabels::SolvedWith(int hints) const {
  std::string text = solvedWithHints;
  const auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(hints));
  return text;
}
