// The rate prompt's texts, string by string, and the names filled into the segmented texts.
#include <gtest/gtest.h>

#include <string>

#include "services/rating/RateDialogStrings.h"

namespace {

using Engine::SystemLanguage;
using Tamsel::Utils::RateDialogStrings;

// Pins the stored texts of the eight languages exactly, accents and punctuation included, so a
// reworded text has to be changed in this table too. The two segmented formats are compared with
// {0} still in place; filling them is left to the last test.
TEST(RateDialogStrings, EveryTextOfEveryLanguage) {
  struct Case {
    SystemLanguage language;
    // Filled by position in the rows below: title, message, OK, no thanks, yes, no, question,
    // follow-up. Neighbouring members are all texts, so reordering them in RateDialogStrings can
    // still compile while each value lands in the wrong member.
    RateDialogStrings expected;
  };
  const Case cases[] = {
      {SystemLanguage::English,
       {"Rate the app",
        "If you enjoy playing Lettergrove, would you mind taking a moment to rate it? Thanks for "
        "your support!",
        "OK", "No, thanks", "Yes", "No", "Do you enjoy playing {0}?",
        "Would you mind taking a minute to rate it on {0}?"}},
      {SystemLanguage::Dutch,
       {"",
        "Als het gebruik van \"Lettergrove\" je bevalt, zou je dan een momentje de tijd willen "
        "nemen om het te beoordelen? Bedankt voor je steun!",
        "OK", "Nee, bedankt", "Ja", "Nee", "Vind je het leuk om {0} te spelen?",
        "Zou je even de tijd willen nemen om het te beoordelen op {0}?"}},
      {SystemLanguage::French,
       {"Noter l'application",
        "Si vous aimez ce jeu, voudriez-vous prendre un instant pour l'évaluer? Merci de votre "
        "soutien !",
        "OK", "Non, merci", "Oui", "Non", "Aimez-vous jouer à {0}?",
        "Nous accorderiez-vous une petite minute pour le noter sur {0}?"}},
      {SystemLanguage::German,
       {"Bewerten",
        "Sie nutzen \"Lettergrove\" gerne? Dann nehmen Sie sich bitte für eine Bewertung einen "
        "Moment Zeit! Vielen Dank!",
        "OK", "Nein, danke", "Ja", "Nein", "Spielst du gern {0}?",
        "Würdest du dir eine Minute Zeit nehmen und es im {0} bewerten?"}},
      {SystemLanguage::Italian,
       {"",
        "Se ti piace Lettergrove, perché non dedichi qualche istante a darne una valutazione? "
        "Grazie per il supporto!",
        "OK", "No, grazie", "Sì", "No", "Ti piace giocare a {0}?",
        "Ti andrebbe di spendere un minuto per valutarlo {0}?"}},
      {SystemLanguage::Polish,
       {"",
        "Jeżeli podoba Ci się korzystanie z Lettergrove, może zechciałbyś poświęcić chwilę "
        "czasu, aby ocenić aplikację? Dziękujemy za pomoc!",
        "Oceń", "Nie, dziękuję", "Tak", "Nie", "Czy podoba Ci się rozgrywka w {0}?",
        "Czy możesz poświęcić chwilę na ocenienie jej w {0}?"}},
      {SystemLanguage::Portuguese,
       {"",
        "Se você gosta de usar o Lettergrove, que tal avaliá-lo? Não levará mais de um minuto. "
        "Agradecemos o seu apoio!",
        "OK", "Não, obrigado", "Sim", "Não", "Você gosta de jogar {0}?",
        "Você poderia tirar um minuto para avaliá-lo na {0}?"}},
      {SystemLanguage::Spanish,
       {"Califique la aplicación",
        "Si te ha gustado \"Lettergrove\", ¿te gustaría calificarnos? ¡Gracias por tu "
        "colaboración!",
        "Aceptar", "No, gracias", "Sí", "No", "¿Te gusta jugar a {0}?",
        "¿Tendrías un minuto para calificarlo en {0}?"}},
  };
  for (const Case& c : cases) {
    // The comparisons below share their source lines between languages, so a failure can be placed
    // only by the language name in the trace.
    SCOPED_TRACE(std::string(Engine::SystemLanguageName(c.language)));
    const RateDialogStrings& s = RateDialogStrings::Get(c.language);
    // EXPECT rather than ASSERT: after one differing text the remaining ones are still compared,
    // and a single run lists every mismatch.
    EXPECT_EQ(s.Title, c.expected.Title);
    EXPECT_EQ(s.Message, c.expected.Message);
    EXPECT_EQ(s.Ok, c.expected.Ok);
    EXPECT_EQ(s.NoThanks, c.expected.NoThanks);
    EXPECT_EQ(s.Yes, c.expected.Yes);
    EXPECT_EQ(s.No, c.expected.No);
    EXPECT_EQ(s.SegmentedQuestionFormat, c.expected.SegmentedQuestionFormat);
    EXPECT_EQ(s.SegmentedFollowUpFormat, c.expected.SegmentedFollowUpFormat);
  }
}

// The desktop game has no phone store: its title names the game and its follow-up no store.
TEST(RateDialogStrings, DesktopTextsNameTheGameAndNoStore) {
  using Tamsel::Utils::RatePromptPlatform;
  const struct {
    SystemLanguage language;
    // Written out whole because the place of the game's name depends on the language: English puts
    // it after the verb, Dutch and German before it.
    const char* title;
    // More than {0} is missing compared with the store format. English "rate it on {0}?" becomes
    // "rate it?", losing the preposition as well, and Polish also changes "jej" to "gry". Blanking
    // the placeholder in the store format would therefore not give these texts.
    const char* followUp;
  } cases[] = {
      {SystemLanguage::English, "Rate Lettergrove", "Would you mind taking a minute to rate it?"},
      {SystemLanguage::Dutch, "Lettergrove beoordelen",
       "Zou je even de tijd willen nemen om het te beoordelen?"},
      {SystemLanguage::French, "Noter Lettergrove",
       "Nous accorderiez-vous une petite minute pour le noter?"},
      {SystemLanguage::German, "Lettergrove bewerten",
       "Würdest du dir eine Minute Zeit nehmen und es bewerten?"},
      {SystemLanguage::Italian, "Valuta Lettergrove",
       "Ti andrebbe di spendere un minuto per valutarlo?"},
      {SystemLanguage::Polish, "Oceń Lettergrove", "Czy możesz poświęcić chwilę na ocenienie gry?"},
      {SystemLanguage::Portuguese, "Avaliar Lettergrove",
       "Você poderia tirar um minuto para avaliá-lo?"},
      {SystemLanguage::Spanish, "Califica Lettergrove", "¿Tendrías un minuto para calificarlo?"},
      {SystemLanguage::Japanese, "Rate Lettergrove", "Would you mind taking a minute to rate it?"},
  };
  // Japanese has no texts of its own and is here to check that the fallback to English also covers
  // the desktop wording.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(Engine::SystemLanguageName(c.language)));
    const RateDialogStrings& s = RateDialogStrings::Get(c.language);
    EXPECT_EQ(s.TitleOn(RatePromptPlatform::Desktop, "Lettergrove"), c.title);
    // The language goes in beside the texts because `s` alone cannot tell Japanese from English:
    // both get the same object.
    EXPECT_EQ(s.SegmentedFollowUpOn(RatePromptPlatform::Desktop, c.language), c.followUp);
    // On the phone store the texts stay the store's.
    EXPECT_EQ(s.TitleOn(RatePromptPlatform::GooglePlay, "Lettergrove"), s.Title);
    // Checks only that both calls agree, whatever the wording; the filled store texts are spelled
    // out for Italian and German in the next test.
    EXPECT_EQ(s.SegmentedFollowUpOn(RatePromptPlatform::GooglePlay, c.language),
              s.SegmentedFollowUp(c.language));
  }
}

TEST(RateDialogStrings, OtherLanguagesUseEnglishAndTheStoreNameFollowsItalian) {
  // Compares addresses, not contents: the fallback must hand out the English object itself, and an
  // equal copy would fail.
  for (SystemLanguage other : {SystemLanguage::Japanese, SystemLanguage::Unknown})
    EXPECT_EQ(&RateDialogStrings::Get(other), &RateDialogStrings::Get(SystemLanguage::English));
  // The Italian format has no preposition before its placeholder ("valutarlo {0}?"), so the
  // language passed in makes the filled name "su Google Play" instead of "Google Play".
  EXPECT_EQ(
      RateDialogStrings::Get(SystemLanguage::Italian).SegmentedFollowUp(SystemLanguage::Italian),
      "Ti andrebbe di spendere un minuto per valutarlo su Google Play?");
  // The counterpart to Italian: this format already holds "im", so the bare name is filled in.
  // Adding "su" for every language would give "im su Google Play" here.
  EXPECT_EQ(
      RateDialogStrings::Get(SystemLanguage::German).SegmentedFollowUp(SystemLanguage::German),
      "Würdest du dir eine Minute Zeit nehmen und es im Google Play bewerten?");
  // The question takes the game's name from the caller and needs no language: "jouer à {0}?" gets
  // the name exactly as passed.
  EXPECT_EQ(RateDialogStrings::Get(SystemLanguage::French).SegmentedQuestion("Lettergrove"),
            "Aimez-vous jouer à Lettergrove?");
}

}  // namespace
