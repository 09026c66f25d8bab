// CodeLabels: the tables per interface language.
#include "game/screen/CodeLabels.h"

#include <array>
#include <utility>

#include "app/localization/Loc.h"
#include "app/localization/SystemLanguage.h"

// Holds the texts for puzzle codes and the daily puzzle in one table per interface language, and
// turns a decoding failure into a message for the player. For finds the language by comparing the
// address of the given Loc with the shared table of each listed language, so a separately built
// Loc gets English even if its texts are the same. Callers receive a reference into a static table
// that lives until the program ends. ErrorText works on whichever entry For returned, so the
// message comes out in that entry's language.
const CodeLabels& CodeLabels::For(const Loc& loc) {
  // Built once, on the first call. The strings fill the struct by position, so a field added or
  // moved in CodeLabels must be added or moved in all eight entries, or texts end up under the
  // wrong label. The 8 in the type must also follow the number of entries.
  static const std::array<std::pair<SystemLanguage, CodeLabels>, 8> labels{{
      {SystemLanguage::English,
       {"Play a code", "Daily puzzle", "Code: {0}", "Enter a puzzle code", "Play",
        "A code has 12 letters and digits.", "\"{0}\" is not in any code.",
        "This code has a typo. Check it again.", "This code is from a newer version.",
        "This code names an unknown language.", "This puzzle needs a window of at least {0}."}},
      {SystemLanguage::French,
       {"Jouer un code", "Puzzle du jour", "Code : {0}", "Saisissez un code de puzzle", "Jouer",
        "Un code a 12 lettres et chiffres.", "« {0} » n'apparaît dans aucun code.",
        "Ce code contient une faute de frappe. Vérifiez-le.",
        "Ce code vient d'une version plus récente.", "Ce code désigne une langue inconnue.",
        "Ce puzzle demande une fenêtre d'au moins {0}."}},
      {SystemLanguage::German,
       {"Code spielen", "Tagesrätsel", "Code: {0}", "Rätselcode eingeben", "Spielen",
        "Ein Code hat 12 Buchstaben und Ziffern.", "„{0}“ kommt in keinem Code vor.",
        "Dieser Code enthält einen Tippfehler. Bitte prüfen.",
        "Dieser Code stammt aus einer neueren Version.",
        "Dieser Code nennt eine unbekannte Sprache.",
        "Dieses Rätsel braucht ein Fenster von mindestens {0}."}},
      {SystemLanguage::Spanish,
       {"Jugar un código", "Puzle del día", "Código: {0}", "Introduce un código de puzle", "Jugar",
        "Un código tiene 12 letras y cifras.", "«{0}» no aparece en ningún código.",
        "Este código tiene una errata. Revísalo.", "Este código es de una versión más reciente.",
        "Este código indica un idioma desconocido.",
        "Este puzle necesita una ventana de al menos {0}."}},
      {SystemLanguage::Italian,
       {"Gioca un codice", "Puzzle del giorno", "Codice: {0}", "Inserisci un codice puzzle",
        "Gioca", "Un codice ha 12 lettere e cifre.", "«{0}» non compare in nessun codice.",
        "Questo codice contiene un errore di battitura. Ricontrollalo.",
        "Questo codice viene da una versione più recente.",
        "Questo codice indica una lingua sconosciuta.",
        "Questo puzzle richiede una finestra di almeno {0}."}},
      {SystemLanguage::Dutch,
       {"Code spelen", "Dagpuzzel", "Code: {0}", "Voer een puzzelcode in", "Spelen",
        "Een code heeft 12 letters en cijfers.", "‘{0}’ komt in geen enkele code voor.",
        "Deze code bevat een tikfout. Controleer hem.", "Deze code komt uit een nieuwere versie.",
        "Deze code noemt een onbekende taal.",
        "Deze puzzel heeft een venster van minstens {0} nodig."}},
      {SystemLanguage::Polish,
       {"Zagraj kod", "Łamigłówka dnia", "Kod: {0}", "Wpisz kod łamigłówki", "Graj",
        "Kod ma 12 liter i cyfr.", "„{0}” nie występuje w żadnym kodzie.",
        "Ten kod zawiera literówkę. Sprawdź go.", "Ten kod pochodzi z nowszej wersji.",
        "Ten kod wskazuje nieznany język.",
        "Ta łamigłówka wymaga okna o rozmiarze co najmniej {0}."}},
      {SystemLanguage::Portuguese,
       {"Jogar um código", "Puzzle do dia", "Código: {0}", "Introduza um código de puzzle", "Jogar",
        "Um código tem 12 letras e algarismos.", "«{0}» não aparece em nenhum código.",
        "Este código tem um erro de digitação. Verifique-o.",
        "Este código é de uma versão mais recente.", "Este código indica um idioma desconhecido.",
        "Este puzzle precisa de uma janela de pelo menos {0}."}},
  }};
  for (const auto& [language, entry] : labels) {
    // Identity, not equality: this relies on GetLocalization handing out the same object for a
    // language each time.
    if (&Loc::GetLocalization(SystemLanguages::Number(language)) == &loc) return entry;
  }
  // The fallback is taken by position, so English has to stay the first entry.
  return labels[0].second;
}

// `character` matters only for the Character error; for the others it is ignored. None gives an
// empty string, which the code dialog takes as success.
std::string CodeLabels::ErrorText(Tamsel::WordSearch::PuzzleCodeError error, char character) const {
  using Tamsel::WordSearch::PuzzleCodeError;
  switch (error) {
    case PuzzleCodeError::None:
      return {};
    case PuzzleCodeError::Length:
      return errorLength;
    case PuzzleCodeError::Character: {
      // A byte of a character outside ASCII is not shown alone.
      const auto byte = static_cast<unsigned char>(character);
      // 0x21 to 0x7E are the visible ASCII characters. '!' is 0x21 and is shown as itself; a space
      // (0x20) and the first byte of "é" in UTF-8 (0xC3) both become "?", since half a character
      // would be invalid text. The cast to unsigned keeps 0xC3 from comparing as a negative
      // number.
      const std::string shown = byte >= 0x21 && byte < 0x7F ? std::string(1, character) : "?";
      return Loc::Format(errorCharacterFmt, shown);
    }
    case PuzzleCodeError::Check:
      return errorCheck;
    case PuzzleCodeError::Version:
      return errorVersion;
    case PuzzleCodeError::Language:
      return errorLanguage;
  }
  // Reached only by a value outside the cases above. The switch has no default, so a compiler can
  // warn when a new error is added without a message.
  return errorCheck;
}
