// Routines (waits, nesting, stopping with their component) and delayed calls with cancellation.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "tests/support/LogCapture.h"

using namespace Engine;

namespace {

using Journal = std::vector<std::string>;

// Notes each frame's Update and LateUpdate, so a test sees where in the frame a routine resumes.
class Host : public Component {
 public:
  explicit Host(Journal* journal) : journal_(journal) {}
  std::function<void()> onUpdate;

 protected:
  void Update() override {
    journal_->push_back("Update" + std::to_string(Time::frameCount()));
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { journal_->push_back("Late" + std::to_string(Time::frameCount())); }

 private:
  Journal* journal_;
};

// Notes when it is destroyed, so a test sees a routine's frame go.
struct Witness {
  Journal* journal;
  ~Witness() { journal->push_back("frame freed"); }
};

// The test routines are non-static member functions: clang's function-type check
// (-fsanitize=function) cannot describe the split parts of a free coroutine once coverage
// instrumentation gives each part a section of its own, which breaks the fuzz build.
struct Routines {
  template <class W>
  Routine WaitThenNote(Journal* journal, W wait) const {
    journal->push_back("begin");
    co_await std::move(wait);
    journal->push_back("resumed" + std::to_string(Time::frameCount()));
  }

  Routine Child(Journal* journal) const {
    journal->push_back("child begin");
    co_await WaitFrame{};
    journal->push_back("child end" + std::to_string(Time::frameCount()));
  }

  Routine Parent(Journal* journal) const {
    co_await Child(journal);
    journal->push_back("parent after child" + std::to_string(Time::frameCount()));
  }

  Routine Forever(Journal* journal) const {
    Witness witness{journal};
    for (;;) co_await WaitFrame{};
  }

  Routine Throws() const {
    co_await WaitFrame{};
    throw std::runtime_error("routine failed");
  }
};

// Lives for the whole run, so no routine frame outlives the object it was started on.
const Routines kRoutines{};

class RoutineTest : public testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    object = &scene.CreateGameObject("host");
    host = &object->AddComponent<Host>(&journal);
  }
  void TearDown() override { Time::Reset(); }

  Journal journal;
  Scene scene;
  GameObject* object = nullptr;
  Host* host = nullptr;
};

TEST_F(RoutineTest, WaitsResumeAfterTheFrameStepsOfTheRightFrame) {
  struct Case {
    const char* name;
    std::function<Routine(Journal*)> make;
    int resumeFrame;  // started in frame 1 at time 0.25, frames of 0.25 s at time scale 0.5 from
                      // frame 2
  };
  bool flag = false;
  const std::vector<Case> cases = {
      {"frame", [](Journal* j) { return kRoutines.WaitThenNote(j, WaitFrame{}); }, 2},
      {"zero seconds", [](Journal* j) { return kRoutines.WaitThenNote(j, WaitSeconds{0}); }, 2},
      {"scaled seconds", [](Journal* j) { return kRoutines.WaitThenNote(j, WaitSeconds{0.25f}); },
       3},
      {"a little more", [](Journal* j) { return kRoutines.WaitThenNote(j, WaitSeconds{0.26f}); },
       4},
      {"unscaled seconds",
       [](Journal* j) { return kRoutines.WaitThenNote(j, WaitSecondsRealtime{0.5f}); }, 3},
      {"condition",
       [&](Journal* j) { return kRoutines.WaitThenNote(j, WaitUntil{[&] { return flag; }}); }, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Time::Reset();
    Scene s;
    Journal j;
    Host& h = s.CreateGameObject("h").AddComponent<Host>(&j);
    flag = false;
    h.onUpdate = [&] {
      if (Time::frameCount() == 1) h.StartRoutine(c.make(&j));
      if (Time::frameCount() == 4) flag = true;
    };
    s.Step(0.25f);
    EXPECT_EQ(j, (Journal{"Update1", "begin", "Late1"}));
    Time::timeScale = 0.5f;
    for (int i = 0; i < 4; ++i) s.Step(0.25f);
    const std::string frame = std::to_string(c.resumeFrame);
    const auto resumed = std::find(j.begin(), j.end(), "resumed" + frame);
    ASSERT_NE(resumed, j.end());
    EXPECT_EQ(*(resumed - 1), "Update" + frame);  // after the per-frame step
    EXPECT_EQ(*(resumed + 1), "Late" + frame);    // before the late one
    Time::timeScale = 1;
  }
}

TEST_F(RoutineTest, AnAwaitedRoutineRunsToItsEndBeforeItsCaller) {
  scene.Step(0.1f);
  journal.clear();
  host->onUpdate = [&] {
    host->StartRoutine(kRoutines.Parent(&journal));
    host->onUpdate = nullptr;
  };
  scene.Step(0.1f);
  scene.Step(0.1f);
  EXPECT_EQ(journal, (Journal{"Update2", "child begin", "Late2", "Update3", "child end3",
                              "parent after child3", "Late3"}));
  EXPECT_EQ(scene.routines().count(), 0);
}

TEST_F(RoutineTest, RoutinesStopWithTheirComponentOrObjectOrHandle) {
  scene.Step(0.1f);
  RoutineHandle handle = host->StartRoutine(kRoutines.Forever(&journal));
  ASSERT_TRUE(scene.routines().IsRunning(handle));
  host->StopRoutine(handle);
  EXPECT_FALSE(scene.routines().IsRunning(handle));
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "frame freed"), 1);

  host->StartRoutine(kRoutines.Forever(&journal));
  object->SetActive(false);  // deactivation ends routines (disabling the component does not)
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "frame freed"), 2);
  object->SetActive(true);

  host->StartRoutine(kRoutines.Forever(&journal));
  host->SetEnabled(false);
  scene.Step(0.1f);
  EXPECT_EQ(scene.routines().count(), 1);
  scene.Destroy(*host);
  scene.Step(0.1f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "frame freed"), 3);
  EXPECT_EQ(scene.routines().count(), 0);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectFailsAndAFailingRoutineIsLogged) {
  TestSupport::LogCapture log;
  scene.Step(0.1f);
  host->StartRoutine(kRoutines.Throws());
  scene.Step(0.1f);
  EXPECT_EQ(log.Count(LogType::Exception, "routine failed"), 1);
  EXPECT_EQ(scene.routines().count(), 0);

  object->SetActive(false);
  EXPECT_FALSE(host->StartRoutine(kRoutines.Forever(&journal)));
  EXPECT_EQ(log.Count(LogType::Error, "inactive"), 1);
  EXPECT_EQ(scene.routines().count(), 0);
}

TEST_F(RoutineTest, DelayedCallsRunWhenDueUnlessCancelled) {
  Journal calls;
  scene.Step(0.25f);  // time 0.25
  DelayedCalls& delayed = scene.delayedCalls();
  delayed.Add(0.5f, [&] { calls.push_back("later"); });
  delayed.Add(0.25f, [&] {
    calls.push_back("sooner");
    delayed.Add(0,
                [&] { calls.push_back("chained"); });  // made by a call: next frame at the earliest
  });
  DelayedCallHandle cancelled = delayed.Add(0.25f, [&] { calls.push_back("cancelled"); });
  DelayedCallHandle owned = host->Invoke(0.25f, [&] { calls.push_back("owned"); });
  EXPECT_TRUE(delayed.Cancel(cancelled));
  EXPECT_FALSE(delayed.Cancel(cancelled));
  EXPECT_TRUE(delayed.IsPending(owned));
  scene.Destroy(*host);  // an owner's calls go with it, at the end of the frame
  scene.Step(0);

  scene.Step(0.25f);  // time 0.5
  EXPECT_EQ(calls, (Journal{"sooner"}));
  scene.Step(0.25f);                                          // time 0.75
  EXPECT_EQ(calls, (Journal{"sooner", "chained", "later"}));  // by due time
  EXPECT_FALSE(delayed.IsPending(owned));
  EXPECT_EQ(delayed.pendingCount(), 0);
}

}  // namespace
