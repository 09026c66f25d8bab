// BackgroundTaskBehaviour: same-thread and worker runs, events and their order, the busy error,
// cooperative cancellation.
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/generation/BackgroundTaskBehaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "tests/support/LogCapture.h"

namespace {

// Chooses how RunTask ends. A test sets it before Run, because a worker may read it as soon as Run
// has started the task.
enum class Outcome { Succeed, Throw, CheckCancellation };

// A task that waits for the test's go (when gated), then ends as told.
class TestTask : public Tamsel::BackgroundTaskBehaviour<std::string> {
 public:
  Outcome outcome = Outcome::Succeed;
  // A shared_future built by default has no state and reports valid() as false, so tests that
  // leave this field alone run without waiting.
  std::shared_future<void> gate;   // invalid: no wait
  std::vector<std::string> calls;  // main-thread view, filled in TaskWillStart and after the run
  // RunTask writes this and ranOn without a lock. After a worker run the tests read them only once
  // the completion has been reported, when the worker no longer touches them.
  std::string ranWith;
  std::thread::id ranOn;
  std::thread::id willStartOn;

 protected:
  // Records the calling thread as well as the parameter, so a test can show that this hook ran on
  // the thread that called Run, even when RunTask goes to a worker.
  void TaskWillStart(std::string& param) override {
    willStartOn = std::this_thread::get_id();
    calls.push_back("will start " + param);
  }
  void RunTask(std::string& param) override {
    ranOn = std::this_thread::get_id();
    ranWith = param;
    // Waiting on a future without state is undefined behaviour, hence the check. With a gate set,
    // the task stays active until the test fulfils the promise, which makes the timing of a second
    // Run or a Cancel predictable.
    if (gate.valid()) gate.wait();
    switch (outcome) {
      case Outcome::Succeed:
        break;
      case Outcome::Throw:
        // The parameter becomes part of the message, so Run("bad") can be recognised as "task
        // failed: bad" in both the events and the log.
        throw std::runtime_error("task failed: " + param);
      case Outcome::CheckCancellation:
        CheckCancellationRequested();
        break;
    }
  }
};

class BackgroundTaskTest : public ::testing::Test {
 protected:
  // Attaches both listeners before any task can run and then steps one frame, so each test starts
  // with an empty event list and a component that has already been through a frame.
  void SetUp() override {
    Engine::Time::Reset();
    task = &scene.CreateGameObject("Task").AddComponent<TestTask>();
    task->TaskCompleted.AddListener([this] { events.push_back("completed"); });
    // An exception_ptr can only be read by rethrowing it. The handler turns it into text so that
    // its order relative to "completed" can be compared in one list.
    task->ExceptionThrown.AddListener([this](std::exception_ptr e) {
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& error) {
        events.push_back(std::string("exception ") + error.what());
      }
    });
    scene.Step(1.0f / 60);
  }
  // Steps frames until at least the given number of events has arrived, yielding so that the
  // worker gets processor time. The loop is bounded: a report that never comes ends it silently,
  // and the caller's comparison of events then fails instead of the test hanging.
  void StepUntilReported(std::size_t count) {
    for (long i = 0; events.size() < count && i < 10'000'000; ++i) {
      scene.Step(1.0f / 60);
      std::this_thread::yield();
    }
  }

  Engine::Scene scene;
  TestTask* task = nullptr;
  std::vector<std::string> events;
};

TEST_F(BackgroundTaskTest, OnTheSameThreadTheTaskRunsBeforeRunReturnsAndIsReportedNextFrame) {
  task->RunOnSameThread = true;
  task->Run("now");
  EXPECT_EQ(task->ranWith, "now");
  EXPECT_EQ(task->ranOn, std::this_thread::get_id());
  EXPECT_FALSE(task->IsActive());
  // The task has already ended here, yet nothing is reported: listeners hear of it from the next
  // Step, not from inside Run.
  EXPECT_TRUE(events.empty());
  scene.Step(1.0f / 60);
  EXPECT_EQ(events, (std::vector<std::string>{"completed"}));
  // A further frame shows that the report is delivered once and then dropped.
  scene.Step(1.0f / 60);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(BackgroundTaskTest, OnAWorkerTheTaskRunsOffTheMainThreadAfterTaskWillStart) {
  task->Run("worker");
  EXPECT_EQ(task->willStartOn, std::this_thread::get_id());
  // Checked before any frame is stepped, so the hook must have run inside Run itself.
  EXPECT_EQ(task->calls, (std::vector<std::string>{"will start worker"}));
  StepUntilReported(1);
  EXPECT_EQ(events, (std::vector<std::string>{"completed"}));
  EXPECT_EQ(task->ranWith, "worker");
  EXPECT_NE(task->ranOn, std::this_thread::get_id());
}

TEST_F(BackgroundTaskTest, RunWhileActiveFailsAndChangesNothing) {
  std::promise<void> go;
  // The closed gate holds the first task inside RunTask, so the second Run surely meets an active
  // instance.
  task->gate = go.get_future().share();
  task->Run("first");
  ASSERT_TRUE(task->IsActive());
  try {
    task->Run("second");
    FAIL() << "expected an error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "This instance is already running a background task");
  }
  // The refused call must fail before TaskWillStart, otherwise "will start second" would be listed
  // too.
  EXPECT_EQ(task->calls, (std::vector<std::string>{"will start first"}));
  // The gate has to open before the wait below, or the task could not end and the loop would run
  // to its bound.
  go.set_value();
  StepUntilReported(1);
  EXPECT_EQ(task->ranWith, "first");
  EXPECT_EQ(events, (std::vector<std::string>{"completed"}));
}

TEST_F(BackgroundTaskTest, AFailureIsLoggedAndReportedAfterTheCompletion) {
  TestSupport::LogCapture capture;
  task->outcome = Outcome::Throw;
  task->Run("bad");
  // One failing run yields two events, the completion and then the exception, so the wait is for
  // two.
  StepUntilReported(2);
  EXPECT_EQ(events, (std::vector<std::string>{"completed", "exception task failed: bad"}));
  EXPECT_EQ(capture.Count(Engine::LogType::Exception, "task failed: bad"), 1);
  scene.Step(1.0f / 60);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(BackgroundTaskTest, ACancelledTaskLogsAWarningAndReportsOnlyItsCompletion) {
  TestSupport::LogCapture capture;
  std::promise<void> go;
  task->gate = go.get_future().share();
  task->outcome = Outcome::CheckCancellation;
  task->Run("long");
  // The request is made while the gate is still closed, so the task cannot reach its cancellation
  // check before it. Opening the gate first would make the result depend on thread timing.
  task->Cancel();
  go.set_value();
  StepUntilReported(1);
  // One more frame gives a wrongly queued exception event the chance to show up.
  scene.Step(1.0f / 60);
  EXPECT_EQ(events, (std::vector<std::string>{"completed"}));
  EXPECT_EQ(capture.Count(Engine::LogType::Warning, "Cancellation requested"), 1);
  EXPECT_EQ(capture.Count(Engine::LogType::Exception), 0);

  // The next run starts without the old request.
  task->gate = {};
  // The outcome is still CheckCancellation, so this run makes the same check again. The warning
  // count staying at 1 shows that the earlier request no longer applies.
  task->Run("again");
  StepUntilReported(2);
  EXPECT_EQ(capture.Count(Engine::LogType::Warning, "Cancellation requested"), 1);
}

TEST_F(BackgroundTaskTest, ARunBeforeThePreviousReportReportsThePreviousTaskFirst) {
  task->RunOnSameThread = true;
  task->outcome = Outcome::Throw;
  task->Run("a");
  task->outcome = Outcome::Succeed;
  // The report of "a" is still pending here, as no frame has passed. Starting "b" delivers it
  // first, so both of its events are present before the next Step and only the completion of "b"
  // is left for that frame.
  task->Run("b");
  EXPECT_EQ(events, (std::vector<std::string>{"completed", "exception task failed: a"}));
  scene.Step(1.0f / 60);
  EXPECT_EQ(events,
            (std::vector<std::string>{"completed", "exception task failed: a", "completed"}));
}

// Builds its own scene because the fixture would attach listeners. The failure must still reach
// the log exactly once when nobody listens to either event.
TEST(BackgroundTaskWithoutListenersTest, CompletionAndFailureWithoutHandlersAreQuiet) {
  Engine::Scene scene;
  auto& task = scene.CreateGameObject("Task").AddComponent<TestTask>();
  scene.Step(1.0f / 60);
  TestSupport::LogCapture capture;
  task.outcome = Outcome::Throw;
  task.RunOnSameThread = true;
  task.Run("x");
  scene.Step(1.0f / 60);
  EXPECT_FALSE(task.IsActive());
  EXPECT_EQ(capture.Count(Engine::LogType::Exception), 1);
}

}  // namespace
