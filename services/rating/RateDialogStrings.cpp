// The rate prompt's texts: English, Dutch, French, German, Italian, Polish, Portuguese, Spanish.
#include "services/rating/RateDialogStrings.h"

#include "app/localization/Loc.h"
#include "platform/system/Application.h"

namespace Tamsel::Utils {

namespace {

using Engine::SystemLanguage;

// Keeps the prompt's texts as one constant per language, then picks and completes them for the
// caller. Get maps a language to its constant, and the member functions called on that object fill
// the {0} places through Loc::Format. The platform decides which fields are read: the phone
// follow-up names a store, while the desktop title names the game and its follow-up has no place
// to fill. Each constant is initialised by position, so its ten strings must stay in the order in
// which the struct declares its fields.
const RateDialogStrings kEnglish{
    "Rate the app",
    "If you enjoy playing Lettergrove, would you mind taking a moment to rate it? Thanks for your "
    "support!",
    "OK",
    "No, thanks",
    "Yes",
    "No",
    "Do you enjoy playing {0}?",
    "Would you mind taking a minute to rate it on {0}?",
    "Rate {0}",
    "Would you mind taking a minute to rate it?"};

// The message is a raw literal so that the quotation marks around the game's name need no escapes;
// it ends at the first closing parenthesis followed by a quotation mark.
const RateDialogStrings kDutch{
    "",
    R"(Als het gebruik van "Lettergrove" je bevalt, zou je dan een momentje de tijd willen nemen om het te beoordelen? Bedankt voor je steun!)",
    "OK",
    "Nee, bedankt",
    "Ja",
    "Nee",
    "Vind je het leuk om {0} te spelen?",
    "Zou je even de tijd willen nemen om het te beoordelen op {0}?",
    "{0} beoordelen",
    "Zou je even de tijd willen nemen om het te beoordelen?"};

// Adjacent literals are joined with nothing between them, so the space after "votre" inside the
// first piece is what separates it from "soutien".
const RateDialogStrings kFrench{
    "Noter l'application",
    "Si vous aimez ce jeu, voudriez-vous prendre un instant pour l'évaluer? Merci de votre "
    "soutien !",
    "OK",
    "Non, merci",
    "Oui",
    "Non",
    "Aimez-vous jouer à {0}?",
    "Nous accorderiez-vous une petite minute pour le noter sur {0}?",
    "Noter {0}",
    "Nous accorderiez-vous une petite minute pour le noter?"};

const RateDialogStrings kGerman{
    "Bewerten",
    R"(Sie nutzen "Lettergrove" gerne? Dann nehmen Sie sich bitte für eine Bewertung einen Moment Zeit! Vielen Dank!)",
    "OK",
    "Nein, danke",
    "Ja",
    "Nein",
    "Spielst du gern {0}?",
    "Würdest du dir eine Minute Zeit nehmen und es im {0} bewerten?",
    "{0} bewerten",
    "Würdest du dir eine Minute Zeit nehmen und es bewerten?"};

// The follow-up has no preposition before {0}, unlike the French "sur {0}"; StoreName supplies it
// for Italian.
const RateDialogStrings kItalian{
    "",
    "Se ti piace Lettergrove, perché non dedichi qualche istante a darne una valutazione? Grazie "
    "per il supporto!",
    "OK",
    "No, grazie",
    "Sì",
    "No",
    "Ti piace giocare a {0}?",
    "Ti andrebbe di spendere un minuto per valutarlo {0}?",
    "Valuta {0}",
    "Ti andrebbe di spendere un minuto per valutarlo?"};

const RateDialogStrings kPolish{
    "",
    "Jeżeli podoba Ci się korzystanie z Lettergrove, może zechciałbyś poświęcić chwilę czasu, aby "
    "ocenić aplikację? Dziękujemy za pomoc!",
    "Oceń",
    "Nie, dziękuję",
    "Tak",
    "Nie",
    "Czy podoba Ci się rozgrywka w {0}?",
    "Czy możesz poświęcić chwilę na ocenienie jej w {0}?",
    "Oceń {0}",
    "Czy możesz poświęcić chwilę na ocenienie gry?"};

const RateDialogStrings kPortuguese{
    "",
    "Se você gosta de usar o Lettergrove, que tal avaliá-lo? Não levará mais de um minuto. "
    "Agradecemos o seu apoio!",
    "OK",
    "Não, obrigado",
    "Sim",
    "Não",
    "Você gosta de jogar {0}?",
    "Você poderia tirar um minuto para avaliá-lo na {0}?",
    "Avaliar {0}",
    "Você poderia tirar um minuto para avaliá-lo?"};

const RateDialogStrings kSpanish{
    "Califique la aplicación",
    R"(Si te ha gustado "Lettergrove", ¿te gustaría calificarnos? ¡Gracias por tu colaboración!)",
    "Aceptar",
    "No, gracias",
    "Sí",
    "No",
    "¿Te gusta jugar a {0}?",
    "¿Tendrías un minuto para calificarlo en {0}?",
    "Califica {0}",
    "¿Tendrías un minuto para calificarlo?"};

}  // namespace

// The reference is to a constant that lives until the program ends, so callers may keep it. A new
// language needs both a constant and a case here; without the case it silently falls to English.
const RateDialogStrings& RateDialogStrings::Get(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Dutch:
      return kDutch;
    case SystemLanguage::French:
      return kFrench;
    case SystemLanguage::German:
      return kGerman;
    case SystemLanguage::Italian:
      return kItalian;
    case SystemLanguage::Polish:
      return kPolish;
    case SystemLanguage::Portuguese:
      return kPortuguese;
    case SystemLanguage::Spanish:
      return kSpanish;
    default:
      return kEnglish;
  }
}

const RateDialogStrings& RateDialogStrings::GetForCurrentLanguage() {
  return Get(Engine::Application::GetSystemLanguage());
}

// Italian carries its preposition in the name: "valutarlo {0}?" becomes "valutarlo su Google
// Play?".
std::string RateDialogStrings::StoreName(SystemLanguage language) {
  return language == SystemLanguage::Italian ? "su Google Play" : "Google Play";
}

std::string RateDialogStrings::SegmentedQuestion(const std::string& appName) const {
  return Loc::Format(SegmentedQuestionFormat, appName);
}

// The object doesn't know its own language, so `language` must be the one it was fetched with.
// English texts combined with Italian would give "rate it on su Google Play?".
std::string RateDialogStrings::SegmentedFollowUp(SystemLanguage language) const {
  return Loc::Format(SegmentedFollowUpFormat, StoreName(language));
}

// `appName` matters only on the desktop, where "Rate {0}" with "Lettergrove" gives "Rate
// Lettergrove"; otherwise the fixed Title is copied out.
std::string RateDialogStrings::TitleOn(RatePromptPlatform platform,
                                       const std::string& appName) const {
  return platform == RatePromptPlatform::Desktop ? Loc::Format(DesktopTitleFormat, appName) : Title;
}

std::string RateDialogStrings::SegmentedFollowUpOn(RatePromptPlatform platform,
                                                   SystemLanguage language) const {
  return platform == RatePromptPlatform::Desktop ? DesktopFollowUp : SegmentedFollowUp(language);
}

}  // namespace Tamsel::Utils
