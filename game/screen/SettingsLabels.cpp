// The settings panel's labels per interface language, and the label fitter.
#include "game/screen/SettingsLabels.h"

#include <array>
#include <utility>

#include "app/localization/Loc.h"
#include "app/localization/SystemLanguage.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextLayout.h"

const SettingsLabels& SettingsLabels::For(const Loc& loc) {
  static const std::array<std::pair<SystemLanguage, SettingsLabels>, 8> labels{{
      {SystemLanguage::English,
       {"Next font", "Next theme", "Puzzle language",
        "Keys: Tab / Shift+Tab move, Enter / Space press, Esc back"}},
      {SystemLanguage::French,
       {"Police suivante", "Thème suivant", "Langue du puzzle",
        "Touches : Tab / Maj+Tab déplacer, Entrée / Espace appuyer, Échap retour"}},
      {SystemLanguage::German,
       {"Nächste Schrift", "Nächstes Design", "Rätselsprache",
        "Tasten: Tab / Umschalt+Tab wechseln, Enter / Leertaste drücken, Esc zurück"}},
      {SystemLanguage::Spanish,
       {"Siguiente fuente", "Siguiente tema", "Idioma del puzle",
        "Teclas: Tab / Mayús+Tab mover, Intro / Espacio pulsar, Esc volver"}},
      {SystemLanguage::Italian,
       {"Carattere successivo", "Tema successivo", "Lingua del puzzle",
        "Tasti: Tab / Maiusc+Tab spostarsi, Invio / Spazio premere, Esc indietro"}},
      {SystemLanguage::Dutch,
       {"Volgend lettertype", "Volgend thema", "Puzzeltaal",
        "Toetsen: Tab / Shift+Tab verplaatsen, Enter / Spatie indrukken, Esc terug"}},
      {SystemLanguage::Polish,
       {"Następna czcionka", "Następny motyw", "Język łamigłówki",
        "Klawisze: Tab / Shift+Tab przejście, Enter / Spacja naciśnięcie, Esc wstecz"}},
      {SystemLanguage::Portuguese,
       {"Próxima fonte", "Próximo tema", "Idioma do puzzle",
        "Teclas: Tab / Shift+Tab mover, Enter / Espaço premir, Esc voltar"}},
  }};
  for (const auto& [language, entry] : labels) {
    if (&Loc::GetLocalization(SystemLanguages::Number(language)) == &loc) return entry;
  }
  return labels[0].second;
}

void FitLabelText(Engine::Text& label, const std::string& text, float width, float minFontSize) {
  label.text = text;
  Engine::TextLayoutOptions options;
  options.font = label.font;
  options.lineSpacing = label.lineSpacing;
  while (label.fontSize > minFontSize) {
    options.pixelSize = label.fontSize;
    if (Engine::LayoutText(label.Runs(), options).size.x <= width) return;
    label.fontSize -= 1;
  }
}
