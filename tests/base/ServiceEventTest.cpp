// The event type's policies: order, handles, changes and errors during a raise, arguments.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/ServiceEvent.h"

namespace {

using Tamsel::ServiceEvent;
using Tamsel::Subscription;

// Handlers run in subscription order, and a handle going out of scope ends its subscription. The
// first raise records a and b, the second only a, because b's handle died at the inner closing
// brace.
TEST(ServiceEvent, HandlersRunInOrderWhileTheirHandleLives) {
  ServiceEvent<> event;
  std::vector<std::string> calls;
  Subscription a = event.Subscribe([&] { calls.push_back("a"); });
  {
    Subscription b = event.Subscribe([&] { calls.push_back("b"); });
    EXPECT_EQ(event.SubscriberCount(), 2u);
    event.Raise();
  }
  EXPECT_EQ(event.SubscriberCount(), 1u);
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));

  // A moved handle keeps the subscription; the emptied one holds nothing.
  Subscription moved = std::move(a);
  // The moved-from handle is read on purpose: it has to report inactive, so that exactly one
  // handle owns the subscription.
  EXPECT_FALSE(a.active());
  EXPECT_TRUE(moved.active());
  // Resetting the emptied handle must leave the subscription that moved away untouched; the next
  // raise still brings the calls from 3 to 4.
  a.Reset();
  event.Raise();
  EXPECT_EQ(calls.size(), 4u);
  // Assigning an empty handle over a live one drops the subscription the live one held.
  moved = Subscription();
  EXPECT_EQ(event.SubscriberCount(), 0u);
  event.Raise();
  EXPECT_EQ(calls.size(), 4u);
}

TEST(ServiceEvent, AListenerLastsAsLongAsTheEventAndRunsInOrderWithSubscribers) {
  ServiceEvent<> event;
  std::string order;
  Subscription first = event.Subscribe([&] { order += "1"; });
  // A listener comes without a handle to keep, so nothing but the event's own end removes it here.
  event.AddListener([&] { order += "2"; });
  Subscription third = event.Subscribe([&] { order += "3"; });
  event.AddListener({});  // an empty handler is kept and skipped
  // The count takes in listeners as well as subscribers, and the empty handler too: two of each
  // make 4.
  EXPECT_EQ(event.SubscriberCount(), 4u);
  event.Raise();
  first.Reset();
  third.Reset();
  event.Raise();
  // The first raise adds "123"; with both handles reset, the second adds only the listener's "2".
  EXPECT_EQ(order, "1232");
}

TEST(ServiceEvent, ArgumentsReachEveryHandlerAndReferencesStayReferences) {
  ServiceEvent<int, const std::string&> values;
  std::vector<std::string> seen;
  values.AddListener([&](int n, const std::string& s) { seen.push_back(std::to_string(n) + s); });
  values.AddListener([&](int n, const std::string& s) { seen.push_back(s + std::to_string(n)); });
  values.Raise(7, "x");
  EXPECT_EQ(seen, (std::vector<std::string>{"7x", "x7"}));

  // Handlers of a by-reference argument share one object, as the raiser's own data.
  ServiceEvent<int&> counter;
  counter.AddListener([](int& n) { n += 1; });
  counter.AddListener([](int& n) { n *= 10; });
  int n = 1;
  counter.Raise(n);
  // Both the sharing and the order show in the result: (1 + 1) * 10 is 20, while the reverse order
  // would give 11 and copies would leave 1.
  EXPECT_EQ(n, 20);
}

// Each way a subscription can end while the event runs: the handler is then not called.
TEST(ServiceEvent, AHandlerWhoseSubscriptionEndsDuringARaiseIsNotCalled) {
  struct Case {
    const char* name;
    // Takes the optional rather than the handle, so that one case can run the handle's destructor
    // in the middle of a raise.
    std::function<void(std::optional<Subscription>&)> end;
  };
  const Case cases[] = {
      {"reset", [](std::optional<Subscription>& s) { s->Reset(); }},
      {"moved over", [](std::optional<Subscription>& s) { *s = Subscription(); }},
      {"destroyed", [](std::optional<Subscription>& s) { s.reset(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServiceEvent<> event;
    int laterCalls = 0, selfCalls = 0;
    std::optional<Subscription> self;
    std::optional<Subscription> later;
    // The handler captures both optionals by reference, so it can be subscribed before `later` has
    // a value; both are filled by the time of the first raise.
    self = event.Subscribe([&] {
      ++selfCalls;
      c.end(later);  // an earlier handler ends a later one
      c.end(self);   // and its own
    });
    later = event.Subscribe([&] { ++laterCalls; });
    event.Raise();
    // The second raise finds nobody: the counts stay at 1 and 0.
    event.Raise();
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(event.SubscriberCount(), 0u);
  }
}

TEST(ServiceEvent, AHandlerSubscribedDuringARaiseWaitsForTheNext) {
  ServiceEvent<> event;
  int addedCalls = 0;
  Subscription added;
  Subscription first = event.Subscribe([&] {
    // The check keeps the first added subscription. Without it each raise would replace the handle
    // before its handler's turn, and the new one would wait again, so addedCalls would stay 0.
    if (!added.active()) added = event.Subscribe([&] { ++addedCalls; });
  });
  event.Raise();
  EXPECT_EQ(addedCalls, 0);
  event.Raise();
  EXPECT_EQ(addedCalls, 1);
}

TEST(ServiceEvent, AnEventDestroyedByItsHandlerStopsAndLeavesEmptyHandles) {
  auto event = std::make_unique<ServiceEvent<>>();
  int laterCalls = 0;
  // The event is destroyed while its own Raise is still running, so Raise must not touch the
  // event's members once this handler returns.
  Subscription first = event->Subscribe([&] { event.reset(); });
  Subscription later = event->Subscribe([&] { ++laterCalls; });
  event->AddListener([&] { ++laterCalls; });
  event->Raise();
  EXPECT_EQ(event, nullptr);
  EXPECT_EQ(laterCalls, 0);
  // Handles may outlive their event: they turn inactive, and resetting or destroying them
  // afterwards does nothing.
  EXPECT_FALSE(first.active());
  EXPECT_FALSE(later.active());
  later.Reset();  // nothing left to unsubscribe from
}

TEST(ServiceEvent, AHandlerErrorStopsTheRaiseAndTheEventGoesOn) {
  ServiceEvent<> event;
  int after = 0;
  bool fail = true;
  // The flag is captured by reference, so the same subscription throws in the first raise and
  // passes in the second.
  Subscription failing = event.Subscribe([&] {
    if (fail) throw std::runtime_error("handler failed");
  });
  Subscription next = event.Subscribe([&] { ++after; });
  EXPECT_THROW(event.Raise(), std::runtime_error);
  // The exception leaves Raise before the second handler's turn and reaches the raiser; both
  // subscriptions survive it, as the next raise shows.
  EXPECT_EQ(after, 0);
  fail = false;
  event.Raise();
  EXPECT_EQ(after, 1);
}

}  // namespace
