// The settings panel's labels per interface language, and the label fitter.
#include "game/screen/SettingsLabels.h"

#include <array>
#include <utility>

#include "app/localization/Loc.h"
#include "app/localization/SystemLanguage.h"

// Picks the settings panel's texts for one interface language out of a fixed table. The table is
// built on the first call and lives until the program ends, so callers can keep the returned
// reference. A language is recognised by the identity of its Loc object, not by its contents: a
// copy of a localization table would get the English labels.
const SettingsLabels& SettingsLabels::For(const Loc& loc) {
  // The strings fill SettingsLabels by position: next font, next theme, puzzle language, keys. All
  // four have the same type, so a swapped pair still compiles and shows the wrong text.
  static const std::array<std::pair<SystemLanguage, SettingsLabels>, 8> labels{{
      {SystemLanguage::English,
       {"Next font", "Next theme", "Puzzle language",
        "Keys: arrows move on the grid, Enter / Space select; Tab / Shift+Tab move between "
        "buttons, Enter / Space press; Esc back"}},
      {SystemLanguage::French,
       {"Police suivante", "Thème suivant", "Langue du puzzle",
        "Touches : flèches sur la grille, Entrée / Espace sélectionner ; Tab / Maj+Tab d'un bouton "
        "à l'autre, Entrée / Espace appuyer ; Échap retour"}},
      {SystemLanguage::German,
       {"Nächste Schrift", "Nächstes Design", "Rätselsprache",
        "Tasten: Pfeile bewegen im Gitter, Enter / Leertaste wählen; Tab / Umschalt+Tab wechseln "
        "die Schaltfläche, Enter / Leertaste drücken; Esc zurück"}},
      {SystemLanguage::Spanish,
       {"Siguiente fuente", "Siguiente tema", "Idioma del puzle",
        "Teclas: flechas mover por la cuadrícula, Intro / Espacio seleccionar; Tab / Mayús+Tab "
        "cambiar de botón, Intro / Espacio pulsar; Esc volver"}},
      {SystemLanguage::Italian,
       {"Carattere successivo", "Tema successivo", "Lingua del puzzle",
        "Tasti: frecce spostarsi nella griglia, Invio / Spazio selezionare; Tab / Maiusc+Tab "
        "cambiare pulsante, Invio / Spazio premere; Esc indietro"}},
      {SystemLanguage::Dutch,
       {"Volgend lettertype", "Volgend thema", "Puzzeltaal",
        "Toetsen: pijlen bewegen over het rooster, Enter / Spatie selecteren; Tab / Shift+Tab naar "
        "een andere knop, Enter / Spatie indrukken; Esc terug"}},
      {SystemLanguage::Polish,
       {"Następna czcionka", "Następny motyw", "Język łamigłówki",
        "Klawisze: strzałki ruch po siatce, Enter / Spacja zaznaczenie; Tab / Shift+Tab przejście "
        "między przyciskami, Enter / Spacja naciśnięcie; Esc wstecz"}},
      {SystemLanguage::Portuguese,
       {"Próxima fonte", "Próximo tema", "Idioma do puzzle",
        "Teclas: setas mover na grelha, Enter / Espaço selecionar; Tab / Shift+Tab mudar de botão, "
        "Enter / Espaço premir; Esc voltar"}},
  }};
  // Bound by reference, so `entry` is the table's own element; with a copy per pass the returned
  // reference would dangle.
  for (const auto& [language, entry] : labels) {
    if (&Loc::GetLocalization(SystemLanguages::Number(language)) == &loc) return entry;
  }
  // The fallback relies on English staying first in the table.
  return labels[0].second;
}
