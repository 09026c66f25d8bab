// The statistics panel's texts per interface language.
#include "game/screen/StatisticsLabels.h"

#include <array>
#include <utility>

#include "app/localization/Loc.h"
#include "app/localization/SystemLanguage.h"

// Finds the statistics panel's words for a given localization table by comparing addresses: each
// listed language is looked up in Loc, and the entry whose table is the very object passed in
// wins. The entries are created once, on first use, and are never changed, so the result can be
// held as a reference for the rest of the run.
const StatisticsLabels& StatisticsLabels::For(const Loc& loc) {
  // Eleven strings per language, assigned by position in the order of the struct's fields. A field
  // added or moved in the header needs the same change in all eight entries, because the compiler
  // can't tell one string from another.
  static const std::array<std::pair<SystemLanguage, StatisticsLabels>, 8> labels{{
      {SystemLanguage::English,
       {"Statistics", "Puzzles solved", "Hints used", "Daily streak", "Best streak", "Puzzle",
        "Solved", "Best", "Median", "No puzzle solved yet.", "Close"}},
      {SystemLanguage::French,
       {"Statistiques", "Grilles résolues", "Indices utilisés", "Série quotidienne",
        "Meilleure série", "Grille", "Résolues", "Record", "Médiane",
        "Aucune grille résolue pour l'instant.", "Fermer"}},
      {SystemLanguage::German,
       {"Statistik", "Gelöste Rätsel", "Benutzte Hinweise", "Tagesserie", "Beste Serie", "Rätsel",
        "Gelöst", "Beste", "Median", "Noch kein Rätsel gelöst.", "Schließen"}},
      {SystemLanguage::Spanish,
       {"Estadísticas", "Puzles resueltos", "Pistas usadas", "Racha diaria", "Mejor racha", "Puzle",
        "Resueltos", "Mejor", "Mediana", "Aún no hay puzles resueltos.", "Cerrar"}},
      {SystemLanguage::Italian,
       {"Statistiche", "Puzzle risolti", "Aiuti usati", "Serie giornaliera", "Serie migliore",
        "Puzzle", "Risolti", "Migliore", "Mediana", "Nessun puzzle risolto finora.", "Chiudi"}},
      {SystemLanguage::Dutch,
       {"Statistieken", "Opgeloste puzzels", "Gebruikte hints", "Dagreeks", "Beste reeks", "Puzzel",
        "Opgelost", "Beste", "Mediaan", "Nog geen puzzel opgelost.", "Sluiten"}},
      {SystemLanguage::Polish,
       {"Statystyki", "Rozwiązane łamigłówki", "Użyte podpowiedzi", "Seria dzienna",
        "Najlepsza seria", "Łamigłówka", "Rozwiązane", "Najlepszy", "Mediana",
        "Nie rozwiązano jeszcze żadnej łamigłówki.", "Zamknij"}},
      {SystemLanguage::Portuguese,
       {"Estatísticas", "Puzzles resolvidos", "Dicas usadas", "Sequência diária",
        "Melhor sequência", "Puzzle", "Resolvidos", "Melhor", "Mediana",
        "Ainda não há puzzles resolvidos.", "Fechar"}},
  }};
  for (const auto& [language, entry] : labels) {
    // Equal contents don't count here; `loc` has to be the object that GetLocalization returns.
    if (&Loc::GetLocalization(SystemLanguages::Number(language)) == &loc) return entry;
  }
  // English has to remain the first entry for this fallback to hold.
  return labels[0].second;
}
