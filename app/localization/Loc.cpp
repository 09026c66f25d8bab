// The eight interface string tables and the once-per-process choice of the table in use.
// The texts are UTF-8 and are shown exactly as written here.
#include "app/localization/Loc.h"

#include <map>
#include <utility>

#include "app/localization/SystemLanguage.h"
#include "platform/system/Application.h"

namespace {

// Keeps one record of interface texts per language in a map keyed by system-language number, and
// settles on one record for the process. The first lookup builds the map in two passes: the main
// records go in, then the kept-game and banner texts are written into them. Loc::current asks the
// installed source, or the platform when there is none, for a number and holds on to the record
// found for it. A source therefore has to be installed before the first Loc::current call. Format
// fills the {0} places of the texts.
constexpr const char* AppName = "Lettergrove";

// The texts of the kept game and the banner room, in the same language order.
void AddKeptGameAndBannerTexts(std::map<int, Loc>& m) {
  struct Texts {
    SystemLanguage language;
    const char* advertisement;
    const char* resumeGame;
    const char* gameKept;
  };
  const Texts texts[] = {
      {SystemLanguage::English, "Advertisement", "Resume your {0} game?",
       "Your {0} game needs a window of {1}: it is kept until then."},
      {SystemLanguage::French, "Publicité", "Reprendre votre partie {0} ?",
       "Votre partie {0} demande une fenêtre de {1} : elle est gardée jusque-là."},
      {SystemLanguage::German, "Werbung", "Ihr {0}-Spiel fortsetzen?",
       "Ihr {0}-Spiel braucht ein Fenster von {1}; es wird bis dahin aufbewahrt."},
      {SystemLanguage::Spanish, "Publicidad", "¿Continuar su partida de {0}?",
       "Su partida de {0} necesita una ventana de {1}; se guarda hasta entonces."},
      {SystemLanguage::Italian, "Pubblicità", "Riprendere la partita {0}?",
       "La partita {0} richiede una finestra di {1}: resta salvata fino ad allora."},
      {SystemLanguage::Dutch, "Advertentie", "Je {0}-spel hervatten?",
       "Je {0}-spel heeft een venster van {1} nodig; het wordt tot dan bewaard."},
      {SystemLanguage::Polish, "Reklama", "Wznowić grę {0}?",
       "Gra {0} wymaga okna {1}; zostanie zachowana do tego czasu."},
      {SystemLanguage::Portuguese, "Publicidade", "Retomar o seu jogo {0}?",
       "O seu jogo {0} precisa de uma janela de {1}; fica guardado até lá."},
  };
  for (const Texts& t : texts) {
    // The record must already be in the map: at() throws std::out_of_range for a language without
    // one. A language with a main record but no row here would keep these three texts empty.
    Loc& loc = m.at(SystemLanguages::Number(t.language));
    loc.Advertisement = t.advertisement;
    loc.ResumeGameFmt = t.resumeGame;
    loc.GameKeptFmt = t.gameKept;
  }
}

// Filled on first use, in the order English, French, German, Spanish, Italian, Dutch, Polish,
// Portuguese.
const std::map<int, Loc>& Languages() {
  // Built once, by whichever caller comes first; the language guarantees that concurrent first
  // calls wait for it. The map is const and lives until the process ends, so references to its
  // records stay valid.
  static const std::map<int, Loc> languages = [] {
    std::map<int, Loc> m;
    const std::pair<SystemLanguage, Loc> records[] = {
        {SystemLanguage::English,
         {.AppName = AppName,
          .Yes = "Yes",
          .Cancel = "Cancel",
          .GeneratingPuzzle = "Generating puzzle, please wait...",
          .EndCongrats = "Congratulations!",
          .SolvedInFmt = "You solved the puzzle in {0} seconds.",
          .BestTimes = "Best Times",
          .SecondsFmt = "{0} seconds",
          .NewGame = "New Game",
          .NewGameConfirm = "Start a new game?"}},
        {SystemLanguage::French,
         {.AppName = AppName,
          .Yes = "Oui",
          .Cancel = "Annuler",
          .GeneratingPuzzle = "Génération du puzzle...",
          .EndCongrats = "Félicitations !",
          .SolvedInFmt = "Puzzle résolu en {0} secondes.",
          .BestTimes = "Meilleurs Temps",
          .SecondsFmt = "{0} secondes",
          .NewGame = "Nouvelle Partie",
          .NewGameConfirm = "Commencer une nouvelle partie?"}},
        {SystemLanguage::German,
         {.AppName = AppName,
          .Yes = "Ja",
          .Cancel = "Abbrechen",
          .GeneratingPuzzle = "Wird geladen...",
          .EndCongrats = "Gelöst!",
          .SolvedInFmt = "Sie haben dieses Gitter in {0} Sekunden abgeschlossen.",
          .BestTimes = "Bestzeiten",
          .SecondsFmt = "{0} Sekunden",
          .NewGame = "Neues Spiel",
          .NewGameConfirm = "Neues Spiel starten?"}},
        {SystemLanguage::Spanish,
         {.AppName = AppName,
          .Yes = "Sí",
          .Cancel = "No",
          .GeneratingPuzzle = "Cargando...",
          .EndCongrats = "¡Bien hecho!",
          .SolvedInFmt = "Ha completado esta partida en {0} segundos.",
          .BestTimes = "Mejores resultados",
          .SecondsFmt = "{0} segundos",
          .NewGame = "Nueva partida",
          .NewGameConfirm = "¿Iniciar un nuevo juego?"}},
        {SystemLanguage::Italian,
         {.AppName = AppName,
          .Yes = "Sì",
          .Cancel = "No",
          .GeneratingPuzzle = "Caricamento...",
          .EndCongrats = "Ben fatto!",
          .SolvedInFmt = "Avete completato questa griglia in {0} secondi.",
          .BestTimes = "Migliori tempi",
          .SecondsFmt = "{0} secondi",
          .NewGame = "Nuova partita",
          .NewGameConfirm = "Iniziare una nuova partita?"}},
        {SystemLanguage::Dutch,
         {.AppName = AppName,
          .Yes = "Ja",
          .Cancel = "Annuleren",
          .GeneratingPuzzle = "Laden...",
          .EndCongrats = "Goed gedaan!",
          .SolvedInFmt = "Je hebt dit spel in {0} seconden opgelost.",
          .BestTimes = "Beste tijden",
          .SecondsFmt = "{0} seconden",
          .NewGame = "Nieuw spel",
          .NewGameConfirm = "Nieuw spel starten?"}},
        {SystemLanguage::Polish,
         {.AppName = AppName,
          .Yes = "Tak",
          .Cancel = "Nie",
          .GeneratingPuzzle = "Wczytywanie...",
          .EndCongrats = "Gratulacje!",
          .SolvedInFmt = "Łamigłówka została ukończona w {0} sekund.",
          .BestTimes = "Najlepsze wyniki",
          .SecondsFmt = "{0} sekund",
          .NewGame = "Nowa gra",
          .NewGameConfirm = "Rozpocząć nową grę?"}},
        {SystemLanguage::Portuguese,
         {.AppName = AppName,
          .Yes = "Sim",
          .Cancel = "Não",
          .GeneratingPuzzle = "A carregar...",
          .EndCongrats = "Parabéns!",
          .SolvedInFmt = "Você completou o jogo em {0} segundos.",
          .BestTimes = "Melhores tempos",
          .SecondsFmt = "{0} segundos",
          .NewGame = "Novo jogo",
          .NewGameConfirm = "Iniciar um novo jogo?"}},
    };
    // The map is ordered by number, not by the order of the rows. Were a language listed twice,
    // emplace would keep the first row.
    for (const auto& [language, record] : records)
      m.emplace(SystemLanguages::Number(language), record);
    // Has to follow the loop, because it looks up the records the loop has just added.
    AddKeptGameAndBannerTexts(m);
    return m;
  }();
  return languages;
}

// The device's system language unless a test installs another; read once, by the first
// Loc::current call.
Loc::SystemLanguageSource& Source() {
  // A function-local static exists from its first use, so a source can be installed even during
  // static initialisation elsewhere.
  static Loc::SystemLanguageSource source;
  return source;
}

}  // namespace

void Loc::SetSystemLanguageSource(SystemLanguageSource source) {
  // An empty function brings back the platform query. After the first Loc::current call a new
  // source has no effect, because the chosen record is already fixed.
  Source() = std::move(source);
}

const Loc& Loc::current() {
  // A static reference, so the source is asked a single time and no record is copied. If the
  // source throws, the static stays unset and the next call asks again.
  static const Loc& chosen = GetLocalization(
      Source() ? Source()() : static_cast<int>(Engine::Application::GetSystemLanguage()));
  return chosen;
}

const Loc& Loc::GetLocalization(int language) {
  const auto& languages = Languages();
  auto it = languages.find(language);
  // The English row is part of the table above, so this second find succeeds and the iterator can
  // be dereferenced. A number such as -1 ends up here.
  if (it == languages.end()) it = languages.find(SystemLanguages::Number(SystemLanguage::English));
  return it->second;
}

// Has no English fallback, unlike GetLocalization, so a caller can tell a language's own record
// from the substitute.
bool Loc::HasLocalization(int language) {
  return Languages().contains(language);
}

std::string Loc::Format(std::string_view format, std::string_view argument) {
  static constexpr std::string_view Placeholder = "{0}";
  std::string out;
  // Enough for one placeholder; a format that repeats it may make the string grow again.
  out.reserve(format.size() + argument.size());
  std::size_t pos = 0;
  while (true) {
    // With "{0} seconds" and "42" the first hit is at 0: nothing and then "42" are appended, pos
    // becomes 3, and the next search fails. The tail " seconds" completes "42 seconds".
    const std::size_t hit = format.find(Placeholder, pos);
    if (hit == std::string_view::npos) break;
    out.append(format.substr(pos, hit - pos));
    out.append(argument);
    // Moves on in the format, not in the output, so an argument that itself contains "{0}" is
    // copied as it is and cannot loop.
    pos = hit + Placeholder.size();
  }
  // pos is at most the format's length, so substr does not throw; a format ending in a placeholder
  // adds an empty tail. Other marks, such as {1}, pass through unchanged.
  out.append(format.substr(pos));
  return out;
}
