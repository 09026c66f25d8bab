// Reading in-app messages: members, defaults of mistyped members, the errors that end a read,
// dates.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/BoundedJson.h"
#include "services/messages/InAppMessage.h"

namespace {

using namespace Tamsel::Messages;
using Tamsel::LocalizableString;

// Feeds JSON texts to the message reader and checks the resulting fields or the error. Bodies are
// wrapped as a single message named "m", and date texts go straight to ParseDate. Three outcomes
// are kept apart: a member of the wrong type falls back to its default, a malformed value inside a
// message ends the read but leaves earlier messages in the output, and a text that is no object of
// messages leaves the output empty. The larger tests are tables of cases, with the failing input
// named in the report.
std::vector<Message> Read(const std::string& json) {
  std::vector<Message> out;
  InAppMessageReader::ReadInto(json, out);
  return out;
}

// ASSERT cannot be used in a function that returns a value, so a wrong count is only recorded. The
// empty Message returned then keeps front() from being called on an empty vector.
Message ReadOne(const std::string& body) {
  auto messages = Read(R"({"m":)" + body + "}");
  EXPECT_EQ(messages.size(), 1u);
  return messages.empty() ? Message{} : messages.front();
}

TEST(InAppMessageReader, AFullMessageFillsEveryField) {
  const Message m = ReadOne(R"({
    "apiVersion": 1, "debugOnly": true,
    "title": {"en": "News", "de": "Neuigkeiten"}, "body": {"stringResId": "news_body"},
    "startDateUTC": "2024-03-02 14:05", "endDateUTC": "2030-01-01 00:00",
    "languages": ["en", "de"], "maxViewCount": 3, "minDisplayInterval": 600,
    "actions": [{"type": "web", "target": "https://example.com/news", "text": {"en": "Read"}},
                {"type": "appStore", "target": "net.example.game"},
                {"type": "dismiss", "text": {"en": "Later"}}],
    "cancelable": false, "platforms": ["googlePlay", "ios"],
    "image": {"source": "resources", "path": "Images/news", "width": 320, "height": 200}})");
  // The id is the member's name in the outer object; the body does not contain it.
  EXPECT_EQ(m.Id, "m");
  EXPECT_EQ(m.ApiVersion, 1);
  EXPECT_TRUE(m.DebugOnly);
  ASSERT_TRUE(m.Title);
  EXPECT_EQ(m.Title->Entries,
            (std::vector<LocalizableString::Entry>{{"en", "News"}, {"de", "Neuigkeiten"}}));
  ASSERT_TRUE(m.Body);
  // A localization object gives either a key or texts. This one names a key, so its entries stay
  // empty.
  EXPECT_EQ(m.Body->LocalizationKey, "news_body");
  EXPECT_TRUE(m.Body->Entries.empty());
  // Seconds since 1970 in UTC: 2024-03-02 is day 19784, and 19784 * 86400 + 14 * 3600 + 5 * 60 =
  // 1709388300.
  EXPECT_EQ(m.StartDateUTC, 1709388300);
  EXPECT_EQ(m.EndDateUTC, 1893456000);
  EXPECT_EQ(m.Languages, (std::vector<std::string>{"en", "de"}));
  EXPECT_EQ(m.MaxViewCount, 3);
  EXPECT_EQ(m.MinDisplayInterval, 600);
  ASSERT_EQ(m.Actions.size(), 3u);
  EXPECT_EQ(m.Actions[0].Type, ActionType::Web);
  EXPECT_EQ(m.Actions[0].Target, "https://example.com/news");
  EXPECT_EQ(m.Actions[0].Text.Entries, (std::vector<LocalizableString::Entry>{{"en", "Read"}}));
  EXPECT_EQ(m.Actions[1].Type, ActionType::AppStore);
  // Text and target are optional for an action: this one lacks a text and the next a target, and
  // both are kept with empty values.
  EXPECT_TRUE(m.Actions[1].Text.Entries.empty());
  EXPECT_EQ(m.Actions[2].Type, ActionType::Dismiss);
  EXPECT_EQ(m.Actions[2].Target, "");
  EXPECT_FALSE(m.Cancelable);
  EXPECT_EQ(m.Platforms, (std::vector<Platform>{Platform::GooglePlay, Platform::IOS}));
  ASSERT_TRUE(m.image);
  EXPECT_EQ(m.image->Source, ImageSource::Resources);
  EXPECT_EQ(m.image->Path, "Images/news");
  EXPECT_EQ(m.image->Width, 320);
  EXPECT_EQ(m.image->Height, 200);
}

TEST(InAppMessageReader, AnEmptyMessageTakesEveryDefault) {
  const Message m = ReadOne("{}");
  EXPECT_EQ(m.ApiVersion, 1);
  EXPECT_FALSE(m.DebugOnly);
  EXPECT_FALSE(m.Title);
  EXPECT_FALSE(m.Body);
  // Zero stands for a date that was not given.
  EXPECT_EQ(m.StartDateUTC, 0);
  EXPECT_EQ(m.EndDateUTC, 0);
  // An absent list is an empty optional, which differs from a list that is present but has no
  // elements.
  EXPECT_FALSE(m.Languages);
  EXPECT_EQ(m.MaxViewCount, 1);
  EXPECT_EQ(m.MinDisplayInterval, 0);
  // A message without actions gets one dismiss action, so there is always something to close it
  // with.
  ASSERT_EQ(m.Actions.size(), 1u);
  EXPECT_EQ(m.Actions[0].Type, ActionType::Dismiss);
  EXPECT_EQ(m.Actions[0].Target, "");
  EXPECT_TRUE(m.Actions[0].Text.Entries.empty());
  EXPECT_TRUE(m.Actions[0].Text.LocalizationKey.empty());
  EXPECT_TRUE(m.Cancelable);
  EXPECT_FALSE(m.Platforms);
  EXPECT_FALSE(m.image);
}

TEST(InAppMessageReader, MessagesKeepTheOrderOfTheDocument) {
  // The names are deliberately not in alphabetical order: a parser that sorts its keys would give
  // alpha, mid, zeta.
  const auto messages = Read(R"({"zeta": {}, "alpha": {}, "mid": {}})");
  std::vector<std::string> ids;
  for (const auto& m : messages) ids.push_back(m.Id);
  EXPECT_EQ(ids, (std::vector<std::string>{"zeta", "alpha", "mid"}));
}

// A member of another JSON type counts as absent and takes its default.
TEST(InAppMessageReader, AMistypedMemberTakesItsDefault) {
  struct Case {
    const char* body;
    std::function<bool(const Message&)> isDefault;
  };
  // Types are matched strictly: 2.0 is not an integer, 1 is not a boolean, true is not a number,
  // and null counts as absent. The empty endDateUTC has the right type but is also read as no
  // date, unlike other text that fails to parse. Inside an action or an image, a mistyped optional
  // member is reset alone and the rest is kept, so the image with width "9" survives with width 0.
  const std::vector<Case> cases = {
      {R"({"apiVersion": "2"})", [](const Message& m) { return m.ApiVersion == 1; }},
      {R"({"apiVersion": 2.0})", [](const Message& m) { return m.ApiVersion == 1; }},
      {R"({"debugOnly": 1})", [](const Message& m) { return !m.DebugOnly; }},
      {R"({"debugOnly": "true"})", [](const Message& m) { return !m.DebugOnly; }},
      {R"({"title": "Hello"})", [](const Message& m) { return !m.Title; }},
      {R"({"body": ["Hello"]})", [](const Message& m) { return !m.Body; }},
      {R"({"startDateUTC": 1893456000})", [](const Message& m) { return m.StartDateUTC == 0; }},
      {R"({"endDateUTC": ""})", [](const Message& m) { return m.EndDateUTC == 0; }},
      {R"({"languages": "de"})", [](const Message& m) { return !m.Languages; }},
      {R"({"maxViewCount": "3"})", [](const Message& m) { return m.MaxViewCount == 1; }},
      {R"({"maxViewCount": true})", [](const Message& m) { return m.MaxViewCount == 1; }},
      {R"({"minDisplayInterval": 1.5})",
       [](const Message& m) { return m.MinDisplayInterval == 0; }},
      {R"({"actions": {"type": "web"}})",
       [](const Message& m) {
         // An object where the list should be is ignored whole, so its "web" type must not show up
         // and the default dismiss stands in.
         return m.Actions.size() == 1 && m.Actions[0].Type == ActionType::Dismiss;
       }},
      {R"({"actions": [{"type": "web", "target": 5, "text": "Go"}]})",
       [](const Message& m) {
         return m.Actions[0].Target.empty() && m.Actions[0].Text.Entries.empty();
       }},
      {R"({"cancelable": "no"})", [](const Message& m) { return m.Cancelable; }},
      {R"({"platforms": "ios"})", [](const Message& m) { return !m.Platforms; }},
      {R"({"image": "banner.png"})", [](const Message& m) { return !m.image; }},
      {R"({"image": {"source": "asset", "path": "p", "width": "9"}})",
       [](const Message& m) { return m.image && m.image->Width == 0; }},
      {R"({"maxViewCount": null})", [](const Message& m) { return m.MaxViewCount == 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_TRUE(c.isDefault(ReadOne(c.body)));
  }
}

TEST(InAppMessageReader, IntegersOutsideThirtyTwoBitsSaturate) {
  // The value is above 2147483647 and is clamped to it. Keeping only the low 32 bits would give
  // 1215752191, a plausible but wrong count.
  EXPECT_EQ(ReadOne(R"({"maxViewCount": 99999999999})").MaxViewCount, 2147483647);
  // This is the largest unsigned 64-bit number; read as a signed one it would turn into -1, so it
  // has to be clamped before any such conversion.
  EXPECT_EQ(ReadOne(R"({"maxViewCount": 18446744073709551615})").MaxViewCount, 2147483647);
  // The lowest 32-bit value is written as a subtraction because 2147483648 itself does not fit an
  // int.
  EXPECT_EQ(ReadOne(R"({"apiVersion": -99999999999})").ApiVersion, -2147483647 - 1);
}

TEST(InAppMessageReader, LocalizationObjectsNameAKeyOrMapLanguagesToTexts) {
  struct Case {
    const char* title;
    std::string key;
    std::vector<LocalizableString::Entry> entries;
  };
  // Texts keep the order of the document, here en, de, fr. An empty object still yields a title,
  // with neither key nor texts, which is not the same as having no title.
  const std::vector<Case> cases = {
      {R"({"stringResId": "promo_title"})", "promo_title", {}},
      {R"({"en": "Hi", "de": "Hallo", "fr": "Salut"})",
       "",
       {{"en", "Hi"}, {"de", "Hallo"}, {"fr", "Salut"}}},
      {R"({})", "", {}},
      // An empty key names nothing: the object is read as texts.
      {R"({"stringResId": ""})", "", {{"stringResId", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const Message m = ReadOne(std::string(R"({"title": )") + c.title + "}");
    // Ends the test on an absent title, since the next checks dereference it.
    ASSERT_TRUE(m.Title);
    EXPECT_EQ(m.Title->LocalizationKey, c.key);
    EXPECT_EQ(m.Title->Entries, c.entries);
  }
}

TEST(InAppMessageReader, PlatformsSkipUnknownIdsAndAnEmptyListIsNoFilter) {
  struct Case {
    const char* platforms;
    std::optional<std::vector<Platform>> expected;
  };
  // An empty list gives no filter at all, but a list of nothing except unknown ids gives a filter
  // that is present and empty. Folding the two together would turn a message meant for other
  // platforms into one for every platform. Ids are case sensitive, so "GooglePlay" is unknown.
  const std::vector<Case> cases = {
      {R"(["ios"])", std::vector<Platform>{Platform::IOS}},
      {R"(["googlePlay", "amazon", "ios"])",
       std::vector<Platform>{Platform::GooglePlay, Platform::Amazon, Platform::IOS}},
      {R"([])", std::nullopt},
      {R"(["windows", "GooglePlay"])", std::vector<Platform>{}},
      {R"(["windows", "googlePlay"])", std::vector<Platform>{Platform::GooglePlay}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.platforms);
    EXPECT_EQ(ReadOne(std::string(R"({"platforms": )") + c.platforms + "}").Platforms, c.expected);
  }
}

TEST(InAppMessageReader, ActionsKeepTheirOrderAndAnEmptyListGivesOneDismiss) {
  // An empty list is treated like a missing one and gets the single default dismiss.
  EXPECT_EQ(ReadOne(R"({"actions": []})").Actions.size(), 1u);
  // The reader keeps all four actions; the limit of three buttons is applied later, when the
  // dialog is built.
  const Message four = ReadOne(
      R"({"actions": [{"type": "dismiss"}, {"type": "web"}, {"type": "appStore"}, {"type": "web"}]})");
  std::vector<ActionType> types;
  for (const auto& a : four.Actions) types.push_back(a.Type);
  EXPECT_EQ(types, (std::vector<ActionType>{ActionType::Dismiss, ActionType::Web,
                                            ActionType::AppStore, ActionType::Web}));
}

// Each of these ends the read with an error; the message before it has been read already.
TEST(InAppMessageReader, AMalformedMemberEndsTheReadKeepingWhatCameBefore) {
  // Unlike a mistyped member, these have a fault the reader does not replace by a default: a
  // message that is no object, a list with an element of the wrong type, an action with a missing
  // or unknown type, an image without a known source or a text path, a date in another format, or
  // a translation that is not text. Action types are case sensitive too, so "Web" fails.
  const std::vector<std::string> bad = {
      R"("just text")",
      R"([])",
      R"({"languages": ["en", 7]})",
      R"({"actions": ["dismiss"]})",
      R"({"actions": [{"target": "https://example.com"}]})",
      R"({"actions": [{"type": "Web"}]})",
      R"({"actions": [{"type": 2}]})",
      R"({"actions": [{"type": "web"}, {"type": "share"}]})",
      R"({"image": {"path": "p"}})",
      R"({"image": {"source": "web", "path": "p"}})",
      R"({"image": {"source": "asset"}})",
      R"({"image": {"source": "asset", "path": 3}})",
      R"({"startDateUTC": "2030-01-01 00:00:00"})",
      R"({"endDateUTC": "2030-01-01"})",
      R"({"title": {"en": "Hi", "de": null}})",
      R"({"body": {"en": {"text": "Hi"}}})",
      R"({"actions": [{"type": "web", "text": {"en": 1}}]})",
      R"({"platforms": ["ios", 1]})",
  };
  for (const std::string& body : bad) {
    SCOPED_TRACE(body);
    std::vector<Message> out;
    // The valid "last" shows that reading stops at the error instead of skipping the bad message
    // and going on.
    EXPECT_THROW(
        InAppMessageReader::ReadInto(R"({"first": {}, "bad": )" + body + R"(, "last": {}})", out),
        std::runtime_error);
    // Messages are added to the output as they are read, so a caller that catches the error still
    // has the earlier ones.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].Id, "first");
  }
}

TEST(InAppMessageReader, ATextThatIsNotAnObjectOfMessagesIsRefused) {
  // Covers other JSON types at the top level, unfinished and empty text, text after the end, and
  // deep nesting. The last case is well formed, but its MaxBytes spaces plus the rest put it over
  // the size limit.
  const std::vector<std::string> texts = {
      "[]",
      "\"x\"",
      "42",
      "{",
      "{\"a\": {}} trailing",
      "",
      std::string(70, '[') + std::string(70, ']'),
      "{\"a\": " + std::string(Engine::Json::MaxBytes, ' ') + "{}}"};
  for (const std::string& text : texts) {
    // Shortened so that the case larger than MaxBytes does not fill the report.
    SCOPED_TRACE(text.substr(0, 40));
    std::vector<Message> out;
    EXPECT_THROW(InAppMessageReader::ReadInto(text, out), std::runtime_error);
    // Holds even where a complete message "a" comes before the trailing text: the whole document
    // has to parse before the first message is added.
    EXPECT_TRUE(out.empty());
  }
}

TEST(InAppMessageReader, DatesAreExactlyYearMonthDayHourMinuteInUtc) {
  struct Case {
    const char* text;
    std::int64_t seconds;
  };
  // The year 2000 is a leap year because it is divisible by 400, so February 29 is accepted. A
  // date before 1970 gives a negative number, here -60 for one minute earlier, so a negative
  // result is no sign of failure.
  const std::vector<Case> good = {
      {"1970-01-01 00:01", 60},         {"2024-03-02 14:05", 1709388300},
      {"2030-01-01 00:00", 1893456000}, {"2000-02-29 23:59", 951868740},
      {"1969-12-31 23:59", -60},
  };
  for (const Case& c : good)
    EXPECT_EQ(InAppMessageReader::ParseDate(c.text, "d"), c.seconds) << c.text;
  // Rejected are added seconds, a T or a zone letter, missing zero padding, outer spaces, other
  // separators, and dates or times that do not exist, such as February 29 in 2023, April 31, hour
  // 24 or year 0. "+024" has the right length but a sign in place of a digit, which a lenient
  // number parser would let through.
  const std::vector<std::string> bad = {
      "2024-03-02 14:05:09", "2024-03-02T14:05",  "2024-3-02 14:05",   "2024-03-02 4:05",
      " 2024-03-02 14:05",   "2024-03-02 14:05 ", "2024-03-02 14:05Z", "2023-02-29 00:00",
      "2024-13-01 00:00",    "2024-00-10 00:00",  "2024-04-31 00:00",  "2024-03-02 24:00",
      "2024-03-02 14:60",    "0000-01-01 00:00",  "+024-03-02 14:05",  "2024/03/02 14:05",
      "02.03.2024 14:05",    "2024-03-02 14.05"};
  for (const std::string& text : bad) {
    EXPECT_THROW(InAppMessageReader::ParseDate(text, "d"), InAppMessageFormatError) << text;
  }
}

}  // namespace
