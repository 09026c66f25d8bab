// The delayed worker: due order, one thread, what the destructor does with waiting tasks.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/system/DelayedWorker.h"
#include "tests/support/LogCapture.h"

namespace {

using Engine::DelayedWorker;
using std::chrono::milliseconds;

// Records task names from the worker thread.
struct Journal {
  std::mutex mutex;
  std::vector<std::string> names;
  std::vector<std::thread::id> threads;
  void Add(const std::string& name) {
    std::lock_guard lock(mutex);
    names.push_back(name);
    threads.push_back(std::this_thread::get_id());
  }
  std::vector<std::string> Names() {
    std::lock_guard lock(mutex);
    return names;
  }
};

// Waits (without a deadline of its own: ctest's timeout ends a hang) until `done` holds.
template <typename F>
void WaitFor(F done) {
  while (!done()) std::this_thread::sleep_for(milliseconds(1));
}

TEST(DelayedWorker, RunsTasksByDueTimeAndEqualDueTimesInPostingOrder) {
  struct Case {
    std::vector<std::pair<int, std::string>> posts;  // delay in ms, name
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {{{0, "a"}, {0, "b"}, {0, "c"}}, {"a", "b", "c"}},
      {{{40, "late"}, {0, "soon"}}, {"soon", "late"}},
      {{{30, "x"}, {0, "y"}, {30, "z"}}, {"y", "x", "z"}},
  };
  for (const Case& c : cases) {
    Journal journal;
    {
      DelayedWorker worker(DelayedWorker::AtEnd::Finish);
      // Hold the worker until every post is in, so equal delays get one due time order.
      std::atomic<bool> release{false};
      worker.Post(milliseconds(0), [&] { WaitFor([&] { return release.load(); }); });
      for (const auto& [delay, name] : c.posts)
        worker.Post(milliseconds(delay), [&journal, name] { journal.Add(name); });
      release = true;
      WaitFor([&] { return journal.Names().size() == c.posts.size(); });
      EXPECT_EQ(worker.Pending(), 0u);
    }
    EXPECT_EQ(journal.Names(), c.expected);
  }
}

TEST(DelayedWorker, OneThreadServesEveryTaskAndNeverThePoster) {
  Journal journal;
  DelayedWorker worker;
  EXPECT_EQ(worker.ThreadsStarted(), 0u);  // nothing runs until there is work
  constexpr int Tasks = 200;
  for (int i = 0; i < Tasks; ++i)
    worker.Post(milliseconds(i % 3), [&journal] { journal.Add("t"); });
  WaitFor([&] { return journal.Names().size() == Tasks; });
  EXPECT_EQ(worker.ThreadsStarted(), 1u);
  std::lock_guard lock(journal.mutex);
  for (std::thread::id id : journal.threads) {
    EXPECT_EQ(id, journal.threads.front());
    EXPECT_NE(id, std::this_thread::get_id());
  }
}

TEST(DelayedWorker, TheDestructorFinishesOrDropsWhatIsLeft) {
  struct Case {
    DelayedWorker::AtEnd atEnd;
    int delayMs;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      // Finish runs waiting tasks and what they post, each when due.
      {DelayedWorker::AtEnd::Finish, 20, {"first", "posted by first"}},
      // Drop forgets them: a task an hour away does not hold up the end.
      {DelayedWorker::AtEnd::Drop, 3600 * 1000, {}},
  };
  for (const Case& c : cases) {
    Journal journal;
    auto worker = std::make_unique<DelayedWorker>(c.atEnd);
    DelayedWorker* raw = worker.get();
    raw->Post(milliseconds(c.delayMs), [&journal, raw, delay = c.delayMs] {
      journal.Add("first");
      raw->Post(milliseconds(delay), [&journal] { journal.Add("posted by first"); });
    });
    worker.reset();
    EXPECT_EQ(journal.Names(), c.expected);
  }
}

TEST(DelayedWorker, DestroyedFromItsOwnTaskItEndsWithoutWaitingForItself) {
  auto owner = std::make_shared<std::unique_ptr<DelayedWorker>>(std::make_unique<DelayedWorker>());
  std::atomic<bool> destroyed{false};
  (*owner)->Post(milliseconds(0), [owner, &destroyed] {
    owner->reset();
    destroyed = true;
  });
  WaitFor([&] { return destroyed.load(); });
  EXPECT_EQ(*owner, nullptr);
}

TEST(DelayedWorker, AThrowingTaskIsLoggedAndTheNextStillRuns) {
  TestSupport::LogCapture log;
  Journal journal;
  {
    DelayedWorker worker;
    worker.Post(milliseconds(0), [] { throw std::runtime_error("answer broke"); });
    worker.Post(milliseconds(0), [] { throw 7; });
    worker.Post(milliseconds(0), [&journal] { journal.Add("after"); });
  }
  EXPECT_EQ(journal.Names(), std::vector<std::string>{"after"});
  EXPECT_EQ(log.Count(Engine::LogType::Exception, "answer broke"), 1);
  EXPECT_EQ(log.Count(Engine::LogType::Exception, "non-standard"), 1);
}

}  // namespace
