// QXInAppMessaging: rebuilding from the remote value, the conditions of an active message, the
// shared counters.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "persistence/prefs/STWPrefs.h"
#include "services/messages/QXInAppMessaging.h"
#include "tests/messages/MessagesTestSupport.h"
#include "tests/support/Files.h"

namespace {

using namespace Tamsel::Messages;
using MessagesTest::MemoryRemoteConfig;

// A whole minute, so the date strings in the table of conditions, which stop at minutes, can name
// exactly this second.
constexpr std::int64_t Now = 1800000000;  // 2027-01-15 08:00 UTC

// Takes the place of the dialog: each shown message is recorded as id and language, for example
// "first/en". With fail set it throws before anything is recorded.
class RecordingDisplay final : public IInAppMessageDisplay {
 public:
  void Show(const Message& message, const std::string& languageCode) override {
    if (fail) throw std::runtime_error("no dialog");
    shown.push_back(message.Id + "/" + languageCode);
  }
  bool fail = false;
  std::vector<std::string> shown;
};

class QXInAppMessagingTest : public MessagesTest::DataFolderTest {
 protected:
  // The provider lambda reads the fixture's remote when it is called, and the clock is read
  // through the pointer on each call, so a test can move time after construction. Without a
  // pointer the fixture's now is used. A clock passed in must outlive the returned object.
  std::unique_ptr<QXInAppMessaging> Messaging(std::int64_t* clock = nullptr) {
    auto m = std::make_unique<QXInAppMessaging>([this] { return remote; });
    m->utcNow = [this, clock] { return clock ? *clock : now; };
    return m;
  }
  // Changes the value without telling the subscribers; a test that wants them told calls
  // remote->Update() afterwards.
  void SetMessages(const std::string& json) {
    remote->values[QXInAppMessaging::RemoteConfigKey] = json;
  }
  static std::vector<std::string> Ids(const std::vector<Message>& messages) {
    std::vector<std::string> ids;
    for (const Message& m : messages) ids.push_back(m.Id);
    return ids;
  }
  // Writes through a store of its own, under the identifier and keys the tested class uses, so an
  // object built afterwards starts from these numbers. The explicit types matter: a counter stored
  // under another type is read as 0, as the last test shows.
  void StoreCounters(std::int32_t viewCount, std::int64_t lastViewDate) {
    Tamsel::Stowen::STWPrefs store(QXInAppMessaging::StoreIdentifier);
    store.Set<std::int32_t>(QXInAppMessaging::ViewCountKey, viewCount);
    store.Set<std::int64_t>(QXInAppMessaging::LastViewDateKey, lastViewDate);
  }

  std::shared_ptr<MemoryRemoteConfig> remote = std::make_shared<MemoryRemoteConfig>();
  std::int64_t now = Now;
};

TEST_F(QXInAppMessagingTest, WithoutARemoteConfigurationNothingIsBuilt) {
  QXInAppMessaging messaging([] { return std::shared_ptr<Tamsel::IRemoteConfig>(); });
  EXPECT_TRUE(messaging.GetActiveMessages("en").empty());
  // Without a configuration there is not even an empty rebuild, so the count is 0 here, while an
  // absent value in the next test gives 1.
  EXPECT_EQ(messaging.updateCount(), 0);
}

TEST_F(QXInAppMessagingTest, AMissingOrEmptyValueGivesNoMessagesWithoutAReport) {
  auto messaging = Messaging();
  EXPECT_TRUE(messaging->GetActiveMessages("en").empty());
  SetMessages("");
  remote->Update();
  EXPECT_TRUE(messaging->GetActiveMessages("en").empty());
  EXPECT_EQ(messaging->updateCount(), 1);  // absent and empty read alike: one rebuild
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 0);
}

TEST_F(QXInAppMessagingTest, AMalformedMemberKeepsWhatCameBeforeWithOneNonFatalReport) {
  // The date in "two" carries seconds, while the dates that are accepted in the table below stop
  // at minutes, so reading fails there. "one" is already in the list and stays; "three" would be
  // valid but is never reached.
  SetMessages(R"({"one": {}, "two": {"startDateUTC": "2030-01-01 00:00:00"}, "three": {}})");
  auto messaging = Messaging();
  EXPECT_EQ(Ids(messaging->GetActiveMessages("en")), (std::vector<std::string>{"one"}));
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 1);
  // The filtered count equals the total above, so the single report is the one that names the
  // member and its field.
  EXPECT_EQ(log.Count(Engine::LogType::Exception, "two.startDateUTC"), 1);
  // The same value asked again is not read again.
  messaging->GetActiveMessages("en");
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 1);
}

TEST_F(QXInAppMessagingTest, AnUpdatedValueRebuildsTheListBeforeTheNextLookUp) {
  SetMessages(R"({"old": {}})");
  auto messaging = Messaging();
  EXPECT_EQ(Ids(messaging->GetActiveMessages("en")), (std::vector<std::string>{"old"}));
  EXPECT_EQ(remote->subscriberCount(), 1);
  SetMessages(R"({"new": {}, "newer": {}})");
  remote->Update();
  EXPECT_EQ(Ids(messaging->messages()), (std::vector<std::string>{"new", "newer"}));
  // One build for the first look-up and one for the update.
  EXPECT_EQ(messaging->updateCount(), 2);
  // A caller that hears of an update before the list does still sees the new value.
  SetMessages(R"({"newest": {}})");
  EXPECT_EQ(Ids(messaging->GetActiveMessages("en")), (std::vector<std::string>{"newest"}));
  // Destroying the object must end its subscription, otherwise the configuration would keep a
  // callback into a dead object.
  messaging.reset();
  EXPECT_EQ(remote->subscriberCount(), 0);
}

TEST_F(QXInAppMessagingTest, TheSevenConditionsOfAnActiveMessage) {
  // The rows are filled by position. lastViewDate and now have the same type, so swapping them
  // would still compile and quietly change what a row tests.
  struct Case {
    const char* name;
    std::string message;
    std::string language = "en";
    std::int32_t viewCount = 0;
    std::int64_t lastViewDate = 0;
    std::int64_t now = Now;
    bool active;
  };
  // 2030-01-01 00:00 UTC in seconds. The start second itself counts as started: one second earlier
  // the message is inactive, at this value it is active. The end date includes its own second in
  // the same way.
  const std::int64_t start2030 = 1893456000;
  // The rows sit on the edges of the conditions. With an interval of 600, a last view at Now - 599
  // still blocks and one at Now - 600 does not; with a maximum of 3, a count of 2 passes and 3
  // does not. Empty lists differ: empty languages match no one, empty platforms exclude no one.
  const std::vector<Case> cases = {
      {"defaults", "{}", "en", 0, 0, Now, true},
      {"api version 2", R"({"apiVersion": 2})", "en", 0, 0, Now, false},
      {"api version 0", R"({"apiVersion": 0})", "en", 0, 0, Now, true},
      {"debug only", R"({"debugOnly": true})", "en", 0, 0, Now, false},
      {"languages de, asked en", R"({"languages": ["de"]})", "en", 0, 0, Now, false},
      {"languages de, asked de", R"({"languages": ["de"]})", "de", 0, 0, Now, true},
      {"languages match exactly", R"({"languages": ["de"]})", "de-DE", 0, 0, Now, false},
      {"no languages, any code", "{}", "pt-BR", 0, 0, Now, true},
      {"empty languages", R"({"languages": []})", "en", 0, 0, Now, false},
      {"shown once, max 1", "{}", "en", 1, 0, Now, false},
      {"shown twice, max 3", R"({"maxViewCount": 3})", "en", 2, 0, Now, true},
      {"shown three times, max 3", R"({"maxViewCount": 3})", "en", 3, 0, Now, false},
      {"max 0", R"({"maxViewCount": 0})", "en", 0, 0, Now, false},
      {"interval not over", R"({"maxViewCount": 3, "minDisplayInterval": 600})", "en", 1, Now - 599,
       Now, false},
      {"interval over", R"({"maxViewCount": 3, "minDisplayInterval": 600})", "en", 1, Now - 600,
       Now, true},
      {"ios only", R"({"platforms": ["ios"]})", "en", 0, 0, Now, false},
      {"empty platforms", R"({"platforms": []})", "en", 0, 0, Now, true},
      {"unknown platforms only", R"({"platforms": ["windows"]})", "en", 0, 0, Now, false},
      {"google play among others", R"({"platforms": ["ios", "googlePlay"]})", "en", 0, 0, Now,
       true},
      {"starts 2030, before", R"({"startDateUTC": "2030-01-01 00:00"})", "en", 0, 0, start2030 - 1,
       false},
      {"starts 2030, at", R"({"startDateUTC": "2030-01-01 00:00"})", "en", 0, 0, start2030, true},
      {"ended", R"({"endDateUTC": "2027-01-15 07:59"})", "en", 0, 0, Now, false},
      {"ends now", R"({"endDateUTC": "2027-01-15 08:00"})", "en", 0, 0, Now, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written before the object is built, and for rows with zeros too, so no row inherits the
    // counters of the one before.
    StoreCounters(c.viewCount, c.lastViewDate);
    SetMessages(R"({"m": )" + c.message + "}");
    std::int64_t clock = c.now;
    auto messaging = Messaging(&clock);
    EXPECT_EQ(messaging->GetActiveMessages(c.language).size(), c.active ? 1u : 0u);
  }
  // Values such as apiVersion 2 or the platform "windows" make a message inactive, but they are
  // not malformed and must not be reported.
  EXPECT_EQ(log.Count(Engine::LogType::Exception), 0);
}

TEST_F(QXInAppMessagingTest, ASecondMessageOfOneViewIsNeverShownAfterTheFirst) {
  SetMessages(R"({"first": {}, "second": {}})");
  RecordingDisplay display;
  {
    auto messaging = Messaging();
    auto active = messaging->GetActiveMessages("en");
    ASSERT_EQ(Ids(active), (std::vector<std::string>{"first", "second"}));
    messaging->ShowMessage(active.front(), "en", display);
    EXPECT_EQ(display.shown, (std::vector<std::string>{"first/en"}));
    // The counters belong to all messages together. Showing "first" raises the count to 1, which
    // also uses up the default maximum of 1 for "second".
    EXPECT_TRUE(messaging->GetActiveMessages("en").empty());
  }
  // The counters are kept: the next launch shows nothing either.
  auto next = Messaging();
  EXPECT_EQ(next->ViewCount(), 1);
  EXPECT_EQ(next->LastViewDate(), Now);
  EXPECT_TRUE(next->GetActiveMessages("en").empty());
}

TEST_F(QXInAppMessagingTest, AnIntervalOfTenMinutesAndThreeViews) {
  SetMessages(R"({"m": {"minDisplayInterval": 600, "maxViewCount": 3}})");
  std::int64_t clock = Now;
  auto messaging = Messaging(&clock);
  RecordingDisplay display;
  std::vector<std::int64_t> shownAt;
  for (int minute = 0; minute <= 60; ++minute) {
    clock = Now + minute * 60;
    for (const Message& m : messaging->GetActiveMessages("en")) {
      messaging->ShowMessage(m, "en", display);
      shownAt.push_back(clock - Now);
    }
  }
  // Minute 0 is shown at once, minutes 1 to 9 are inside the interval, and minutes 10 and 20 pass
  // it. From minute 30 on the interval is over, but the count of 3 has reached the maximum.
  EXPECT_EQ(shownAt, (std::vector<std::int64_t>{0, 600, 1200}));
  EXPECT_EQ(messaging->ViewCount(), 3);
}

TEST_F(QXInAppMessagingTest, AFailedDisplayIsReportedAndNotCounted) {
  SetMessages(R"({"m": {}})");
  auto messaging = Messaging();
  RecordingDisplay display;
  display.fail = true;
  // ShowMessage has to catch the display's exception itself; if it came through, the test would
  // end here.
  messaging->ShowMessage(messaging->GetActiveMessages("en").front(), "en", display);
  EXPECT_EQ(log.Count(Engine::LogType::Exception, "no dialog"), 1);
  EXPECT_EQ(messaging->ViewCount(), 0);
  // With the count still 0 the message stays active and can be tried again.
  EXPECT_EQ(messaging->GetActiveMessages("en").size(), 1u);
}

TEST_F(QXInAppMessagingTest, ADamagedStoreIsDiscardedAndACounterOfAnotherTypeStartsAgain) {
  // Put at the store's own path before any object opens it. The look-up below must then work as if
  // nothing had been stored.
  TestSupport::WriteFile(DataFile(QXInAppMessaging::StoreIdentifier), "not a save file");
  SetMessages(R"({"m": {}})");
  {
    auto messaging = Messaging();
    EXPECT_EQ(messaging->GetActiveMessages("en").size(), 1u);
  }
  {
    Tamsel::Stowen::STWPrefs store(QXInAppMessaging::StoreIdentifier);
    // The store is valid this time, but the count's key holds a string where an int32 is expected.
    store.Set<std::string>(QXInAppMessaging::ViewCountKey, "seven");
  }
  auto messaging = Messaging();
  EXPECT_EQ(messaging->ViewCount(), 0);
  RecordingDisplay display;
  messaging->ShowMessage(messaging->GetActiveMessages("en").front(), "en", display);
  // A second object reads the count while the first is still alive, so the new value has replaced
  // the string without waiting for a destructor.
  EXPECT_EQ(Messaging()->ViewCount(), 1);
}

}  // namespace
