// InAppMessageDisplay: the dialog's texts and buttons, the links its actions open and the ones
// refused.
#include <gtest/gtest.h>

#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/localization/ILocalizationSource.h"
#include "platform/system/Application.h"
#include "services/messages/InAppMessageDisplay.h"
#include "services/usage/TSLData.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Tamsel::Messages;
using Tamsel::NativePopup;

// Wraps the body as the single entry "m", the id-to-message shape the reader takes. If the reader
// yields no message, at(0) throws std::out_of_range, so a test fails there instead of going on
// with an empty message.
Message ReadOne(const std::string& body) {
  std::vector<Message> out;
  InAppMessageReader::ReadInto(R"({"m":)" + body + "}", out);
  return out.at(0);
}

// Knows one key and answers nullopt for the rest, which lets one source serve both the found and
// the missing case.
class Keys final : public Tamsel::ILocalizationSource {
 public:
  std::optional<std::string> GetText(std::string_view key) const override {
    if (key == "promo_title") return "Promo";
    return std::nullopt;
  }
  std::optional<std::string> CurrentLanguageCode() const override { return "en"; }
};

// Collects the links handed to the platform in `opened` instead of launching them, and captures
// the log, so a test can tell an opened link from a refused one.
class InAppMessageDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Application::SetUrlSpawner([this](const std::string& url) {
      std::lock_guard lock(_mutex);
      opened.push_back(url);
      return true;
    });
  }
  // The spawner captures `this`, and gtest destroys the fixture after each test. Leaving it set
  // would keep a dangling pointer in the static Application state.
  void TearDown() override { Engine::Application::SetUrlSpawner({}); }
  // Presses button `index` as the dialog does once the answer is on the main thread.
  static void Press(const NativePopup& popup, std::size_t index) {
    // Guards the indexing below. A failing ASSERT returns from Press alone, so the calling test
    // still runs its remaining checks.
    ASSERT_LT(index, popup.Actions().size());
    // The action is chosen by title, not by index, so buttons a test presses need distinct titles.
    NativePopup::RunActionFor(popup.Actions(), popup.Actions()[index].Title);
  }

  TestSupport::LogCapture log;
  std::vector<std::string> opened;

 private:
  std::mutex _mutex;
};

// "de-AT" has no text of its own in the message and falls back to "de". Titles and button texts go
// through the same choice, so for "fr" both come out in English.
TEST_F(InAppMessageDisplayTest, TitleBodyAndButtonsFollowTheLanguage) {
  const Message m = ReadOne(R"({
    "title": {"en": "News", "de": "Neuigkeiten"}, "body": {"en": "A new game", "de": "Ein neues Spiel"},
    "actions": [{"type": "web", "target": "https://example.com", "text": {"en": "Open", "de": "Öffnen"}},
                {"type": "dismiss", "text": {"en": "Close", "de": "Schließen"}}]})");
  const NativePopup de = InAppMessageDisplay::BuildPopup(m, "de-AT");
  EXPECT_EQ(de.Title, "Neuigkeiten");
  EXPECT_EQ(de.Message, "Ein neues Spiel");
  EXPECT_EQ(de.SerializeActions(), "+Öffnen|-Schließen");
  const NativePopup fr = InAppMessageDisplay::BuildPopup(m, "fr");
  EXPECT_EQ(fr.Title, "News");  // no French text: the English one
  EXPECT_EQ(fr.SerializeActions(), "+Open|-Close");
}

TEST_F(InAppMessageDisplayTest,
       AMessageWithoutTitleOrActionsHasOneEmptyConfirmButtonThatJustCloses) {
  const NativePopup popup =
      InAppMessageDisplay::BuildPopup(ReadOne(R"({"body": {"en": "Hi"}})"), "en");
  EXPECT_EQ(popup.Title, "");
  EXPECT_EQ(popup.Message, "Hi");
  // A lone "+" is the first button's mark followed by an empty title. The dialog thus keeps one
  // button that can close it.
  EXPECT_EQ(popup.SerializeActions(), "+");
  Press(popup, 0);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(log.Count(Engine::LogType::Warning), 0);
}

// All four actions are dismissals, so the marks +, - and = follow from position and not from the
// action type. The fourth, D, is dropped without an error.
TEST_F(InAppMessageDisplayTest, AtMostThreeButtonsOfTheThreeKinds) {
  const NativePopup popup = InAppMessageDisplay::BuildPopup(ReadOne(R"({"actions": [
    {"type": "dismiss", "text": {"en": "A"}}, {"type": "dismiss", "text": {"en": "B"}},
    {"type": "dismiss", "text": {"en": "C"}}, {"type": "dismiss", "text": {"en": "D"}}]})"),
                                                            "en");
  EXPECT_EQ(popup.SerializeActions(), "+A|-B|=C");
}

TEST_F(InAppMessageDisplayTest, ALocalizationKeyIsLookedUpInTheRegisteredSource) {
  const Keys keys;
  const NativePopup popup = InAppMessageDisplay::BuildPopup(
      ReadOne(R"({"title": {"stringResId": "promo_title"}})"), "en", &keys);
  EXPECT_EQ(popup.Title, "Promo");
  // An unknown key throws instead of leaving the title empty or showing the raw key.
  EXPECT_THROW(InAppMessageDisplay::BuildPopup(ReadOne(R"({"title": {"stringResId": "missing"}})"),
                                               "en", &keys),
               Tamsel::LocalizationError);
  // Without a source a key cannot be looked up.
  EXPECT_THROW(InAppMessageDisplay::BuildPopup(
                   ReadOne(R"({"title": {"stringResId": "promo_title"}})"), "en"),
               Tamsel::LocalizationError);
}

// The store target is appended to the market link as its id, while the web target must arrive as
// one unchanged string, with &, $(x) and # intact. The third press adds no entry, since a
// dismissal has no link.
TEST_F(InAppMessageDisplayTest, StoreAndWebButtonsOpenTheirLinksAsOneArgument) {
  const NativePopup popup = InAppMessageDisplay::BuildPopup(ReadOne(R"({"actions": [
    {"type": "appStore", "target": "net.example.word_game2", "text": {"en": "Store"}},
    {"type": "web", "target": "https://example.com/news?a=1&b=$(x)#top", "text": {"en": "Web"}},
    {"type": "dismiss", "text": {"en": "Close"}}]})"),
                                                            "en");
  Press(popup, 0);
  Press(popup, 1);
  Press(popup, 2);
  EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=net.example.word_game2",
                                              "https://example.com/news?a=1&b=$(x)#top"}));
}

// A remote message can never open another scheme or hand a handler a text it might misread:
// the button logs the refusal and just closes.
TEST_F(InAppMessageDisplayTest, RefusedLinksAreLoggedAndNeverOpened) {
  struct Case {
    const char* type;
    std::string target;
  };
  // The web rows cover other schemes (also in upper case), characters outside the accepted set, a
  // malformed percent escape, a user part or backslash before the host, an empty host, a leading
  // dash, an empty target and one of 20 + 2100 = 2120 characters. The appStore rows break the form
  // of dotted names: an empty part, a part starting with a digit, or a character such as &, ;, /
  // or a space.
  const std::vector<Case> cases = {
      {"web", "javascript:alert(1)"},
      {"web", "file:///etc/passwd"},
      {"web", "FILE:///home"},
      {"web", "mailto:someone@example.com"},
      {"web", "market://details?id=x"},
      {"web", "intent://scan/#Intent;scheme=zxing;end"},
      {"web", "https://example.com/`id`"},
      {"web", "https://example.com/a|b"},
      {"web", "https://example.com/a;rm -rf ~"},
      {"web", "https://example.com/\"x\""},
      {"web", "https://example.com/<script>"},
      {"web", "https://example.com/{a}"},
      {"web", "https://example.com/%zz"},
      {"web", "https://example.com/\nSecond: line"},
      {"web", "https://shop@evil.example/"},
      {"web", "https://example.com\\@evil.example/"},
      {"web", "https:///nohost"},
      {"web", "-https://example.com"},
      {"web", ""},
      {"web", "https://example.com/" + std::string(2100, 'a')},
      {"appStore", ""},
      {"appStore", "net.example&referrer=x"},
      {"appStore", "net.example;reboot"},
      {"appStore", "../../etc"},
      {"appStore", "net..example"},
      {"appStore", "1net.example"},
      {"appStore", "net.example game"},
  };
  for (const Case& c : cases) {
    // Cut to 60 characters so that the 2120-character target doesn't flood a failure report.
    SCOPED_TRACE(std::string(c.type) + " " + c.target.substr(0, 60));
    // Needed for the count of exactly one below, which would otherwise include the refusals of
    // earlier cases.
    log.Clear();
    // Built as a JSON value, not pasted into a string, so that dump() escapes the quotes,
    // backslash and newline in the targets and they reach the reader intact.
    nlohmann::json action = {{"type", c.type}, {"target", c.target}, {"text", {{"en", "Go"}}}};
    nlohmann::json message = {{"actions", nlohmann::json::array({action})}};
    const NativePopup popup = InAppMessageDisplay::BuildPopup(ReadOne(message.dump()), "en");
    Press(popup, 0);
    // `opened` is not emptied between cases, so one link let through fails this check for each
    // later case too; the first trace names the culprit.
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "Link refused"), 1);
    // The log line holds no raw control character of the target.
    for (const auto& m : log.Messages()) EXPECT_EQ(m.condition.find('\n'), std::string::npos);
  }
}

TEST_F(InAppMessageDisplayTest, ADismissalWithoutAButtonClosesTheDialogLikeADismissButton) {
  // Nothing is shown again or opened, whatever the dialog's buttons would open.
  const NativePopup popup = InAppMessageDisplay::BuildPopup(ReadOne(R"({"actions": [
    {"type": "web", "target": "https://example.com/", "text": {"en": "Web"}}]})"),
                                                            "en");
  // The callback may be unset, which also counts as closing without effect. The sole button here
  // is a web link, so running a button's action on dismissal would show up in `opened`.
  if (popup.DismissCallback) popup.DismissCallback();
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(log.Messages().empty());
}

}  // namespace
