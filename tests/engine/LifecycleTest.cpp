// The component lifecycle as the scene drives it: order, enabling, activation, destruction, copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "tests/support/LogCapture.h"

using namespace Engine;

namespace {

using Journal = std::vector<std::string>;

// Writes "name.Hook" for every hook; optional actions run inside the hooks.
class Probe : public Component {
 public:
  // Probes of a test write to one shared journal, which makes the order across components and
  // objects visible. A copy made by Instantiate shares the journal and the name, so its entries
  // look like the original's.
  Probe(std::shared_ptr<Journal> journal, std::string name)
      : journal_(std::move(journal)), name_(std::move(name)) {}
  // An empty function means no action. The probe is passed in because copies carry these functions
  // along: a copy's action gets the copy, not the probe it was first set on.
  std::function<void(Probe&)> onAwake, onStart, onUpdate, onDestroy;
  // Plain data that shows whether a copy took over its state and whether a probe can still be read
  // late in its life.
  int value = 0;

 protected:
  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start", onStart); }
  void Update() override { Note("Update", onUpdate); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationFocus(bool focused) override { Note(focused ? "Focus" : "Blur"); }
  void OnApplicationQuit() override { Note("Quit"); }
  void OnTransformChildrenChanged() override { Note("ChildrenChanged"); }

 private:
  // The entry is written before the action runs, so whatever the action sets off is listed after
  // the hook that caused it, and a hook that throws has already left its entry.
  void Note(const char* hook, const std::function<void(Probe&)>& action = {}) {
    journal_->push_back(name_ + "." + hook);
    if (action) action(*this);
  }
  std::shared_ptr<Journal> journal_;
  std::string name_;
};

// Holds one scene and one journal per test. Time is static and outlives the fixture, so it is
// reset on both sides. The scene is destroyed after TearDown, when its last hooks may still write
// to the journal; the probes' shared pointers keep that alive.
class LifecycleTest : public testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  void TearDown() override { Time::Reset(); }

  // The component belongs to the object; the reference is for setting actions and must not be used
  // once the component is destroyed.
  Probe& Add(GameObject& object, const std::string& name) {
    return object.AddComponent<Probe>(journal, name);
  }
  // The journal since the last call.
  Journal Take() { return std::exchange(*journal, {}); }

  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  Scene scene;
};

TEST_F(LifecycleTest, EveryCreationStepRunsBeforeAnyStartAndStartBeforeTheFirstUpdate) {
  GameObject& a = scene.CreateGameObject("a");
  GameObject& b = scene.CreateGameObject("b");
  Probe& a1 = Add(a, "a1");
  Add(a, "a2");
  Add(b, "b1");
  // The new probe wakes inside a1's Awake, so both of its entries come before a1.OnEnable,
  // although its object b has not had its turn yet.
  a1.onAwake = [&](Probe&) { Add(b, "added"); };  // added during a creation step
  // This one wakes inside a1's Start and still gets its own Start in the same step, after "added".
  // Starts and updates follow the order in which components were added, so "late" comes last
  // although it sits on a.
  a1.onStart = [&](Probe&) { Add(a, "late"); };   // added during a start step
  Time::BeginFrame(0);                            // nothing runs until the scene's first step
  EXPECT_TRUE(journal->empty());

  scene.Step(0.1f);
  EXPECT_EQ(Take(),
            (Journal{"a1.Awake",       "added.Awake",   "added.OnEnable", "a1.OnEnable",
                     "a2.Awake",       "a2.OnEnable",   "b1.Awake",       "b1.OnEnable",
                     "a1.Start",       "late.Awake",    "late.OnEnable",  "a2.Start",
                     "b1.Start",       "added.Start",   "late.Start",     "a1.Update",
                     "a2.Update",      "b1.Update",     "added.Update",   "late.Update",
                     "a1.LateUpdate",  "a2.LateUpdate", "b1.LateUpdate",  "added.LateUpdate",
                     "late.LateUpdate"}));
  scene.Step(0.1f);
  EXPECT_EQ(Take().size(), 10u);  // Update and LateUpdate of the five only
}

TEST_F(LifecycleTest, ComponentsAddedDuringAFrameWakeAtOnceAndStartNextFrame) {
  GameObject& a = scene.CreateGameObject("a");
  Probe& a1 = Add(a, "a1");
  scene.Step(0.1f);
  Take();
  a1.onUpdate = [&](Probe& self) {
    Add(a, "new");
    self.onUpdate = nullptr;
  };
  scene.Step(0.1f);
  // The new probe wakes inside a1's Update but gets neither Update nor LateUpdate in this frame.
  // In the next one its Start comes before a1.Update, so it has started before the first Update
  // pass that includes it.
  EXPECT_EQ(Take(), (Journal{"a1.Update", "new.Awake", "new.OnEnable", "a1.LateUpdate"}));
  scene.Step(0.1f);
  EXPECT_EQ(Take(),
            (Journal{"new.Start", "a1.Update", "new.Update", "a1.LateUpdate", "new.LateUpdate"}));
}

TEST_F(LifecycleTest, DisablingInsideAFrameStopsTheRestOfThatFrame) {
  GameObject& a = scene.CreateGameObject("a");
  Probe& first = Add(a, "first");
  Probe& second = Add(a, "second");
  scene.Step(0.1f);
  Take();

  first.onUpdate = [&](Probe& self) {
    // The second probe is still waiting for its Update in this pass, so the pass has to check for
    // it again at its turn. Disabling takes effect at once: both OnDisable entries come from
    // inside first.Update, and no LateUpdate follows.
    second.SetEnabled(false);
    self.SetEnabled(false);
  };
  scene.Step(0.1f);
  EXPECT_EQ(Take(), (Journal{"first.Update", "second.OnDisable", "first.OnDisable"}));
  EXPECT_FALSE(second.isActiveAndEnabled());
  scene.Step(0.1f);
  EXPECT_TRUE(Take().empty());

  first.onUpdate = nullptr;
  second.SetEnabled(true);  // OnEnable at once; no second Start
  EXPECT_EQ(Take(), (Journal{"second.OnEnable"}));
  scene.Step(0.1f);
  EXPECT_EQ(Take(), (Journal{"second.Update", "second.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsAndDisabledComponentsWaitForActivation) {
  GameObject& parent = scene.CreateGameObject("parent");
  GameObject& child = scene.CreateGameObject("child", parent);
  Add(child, "c");
  // Added after "c" but on the parent, which tells the two orders apart: activation walks the tree
  // from the parent down, while the frame passes follow the order of adding.
  Probe& off = Add(parent, "off");
  off.SetEnabled(false);
  parent.SetActive(false);
  scene.Step(0.1f);
  EXPECT_TRUE(Take().empty());
  // The child's own flag stays true; it is inactive just because its parent is.
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());

  parent.SetActive(true);  // Awake for both, OnEnable only for the enabled one
  // A disabled component is still woken when its object becomes active, but OnEnable and Start
  // wait until it is enabled as well.
  EXPECT_EQ(Take(), (Journal{"off.Awake", "c.Awake", "c.OnEnable"}));
  scene.Step(0.1f);
  EXPECT_EQ(Take(), (Journal{"c.Start", "c.Update", "c.LateUpdate"}));

  parent.SetActive(false);
  EXPECT_EQ(Take(), (Journal{"c.OnDisable"}));
  off.SetEnabled(true);  // on an inactive object: nothing until it is active again
  EXPECT_TRUE(Take().empty());
  parent.SetActive(true);
  // The Awake of "off" ran at the first activation and isn't repeated; its first OnEnable comes
  // now.
  EXPECT_EQ(Take(), (Journal{"off.OnEnable", "c.OnEnable"}));
  scene.Step(0.1f);
  EXPECT_EQ(Take(), (Journal{"off.Start", "c.Update", "off.Update", "c.LateUpdate",
                             "off.LateUpdate"}));  // order added
}

TEST_F(LifecycleTest, AnObjectCanRunItsCreationStepByBeingActivatedAndDeactivatedAtOnce) {
  GameObject& panel = scene.CreateGameObject("panel");
  Add(panel, "panel");
  panel.SetActive(false);
  GameObject& screen = scene.CreateGameObject("screen");
  // All three panel hooks run inside screen.Awake, before screen.OnEnable. The panel is inactive
  // again when the starts come, so it gets no Start and no Update.
  Add(screen, "screen").onAwake = [&](Probe&) {
    panel.SetActive(true);
    panel.SetActive(false);
  };
  scene.Step(0.1f);
  EXPECT_EQ(Take(),
            (Journal{"screen.Awake", "panel.Awake", "panel.OnEnable", "panel.OnDisable",
                     "screen.OnEnable", "screen.Start", "screen.Update", "screen.LateUpdate"}));
}

TEST_F(LifecycleTest, DestructionHappensAtTheEndOfTheFrame) {
  GameObject& a = scene.CreateGameObject("a");
  GameObject& b = scene.CreateGameObject("b");
  GameObject& bChild = scene.CreateGameObject("bChild", b);
  Probe& a1 = Add(a, "a1");
  Probe& a2 = Add(a, "a2");
  Add(b, "b1");
  Add(bChild, "bc");
  scene.Step(0.1f);
  Take();

  a1.onUpdate = [&](Probe& self) {
    // Destroy only marks here: b1 and a2 lose the rest of their frame at once, but their OnDisable
    // and OnDestroy wait until a1.LateUpdate is done, and b stays usable as a reference until
    // then.
    scene.Destroy(b);
    scene.Destroy(a2);
    EXPECT_EQ(b.GetComponent<Probe>(), nullptr);  // gone for lookups at once
    EXPECT_EQ(a.GetComponents<Probe>().size(), 1u);
    self.onUpdate = nullptr;
  };
  scene.Step(0.1f);
  // All OnDisable calls come before the first OnDestroy. The order is a2, b1, bc, although b was
  // destroyed before a2.
  EXPECT_EQ(Take(), (Journal{"a1.Update", "a1.LateUpdate", "a2.OnDisable", "b1.OnDisable",
                             "bc.OnDisable", "a2.OnDestroy", "b1.OnDestroy", "bc.OnDestroy"}));
  ASSERT_EQ(scene.rootObjects().size(), 1u);
  EXPECT_EQ(scene.rootObjects()[0], &a);
  EXPECT_EQ(a.componentCount(), 1);
}

TEST_F(LifecycleTest, AChildDestroyedWithItsParentInOneFrameGoesOnce) {
  GameObject& parent = scene.CreateGameObject("parent");
  GameObject& child = scene.CreateGameObject("child", parent);
  Add(child, "child");
  scene.Step(0.1f);
  Take();
  // The child is due twice, by itself and as part of its parent, yet its hooks may run just once.
  // The parent has no components and adds no entries.
  scene.Destroy(child);
  scene.Destroy(parent);
  scene.Step(0.1f);
  EXPECT_EQ(Take(),
            (Journal{"child.OnDisable", "child.OnDestroy"}));  // no more frame steps once destroyed
  EXPECT_TRUE(scene.rootObjects().empty());
}

TEST_F(LifecycleTest, DestroyingAnObjectThatNeverWokeCallsNoHooks) {
  GameObject& sleeping = scene.CreateGameObject("sleeping");
  Add(sleeping, "s");
  // Deactivated before the first step, so Awake never runs. OnDisable and OnDestroy answer earlier
  // hooks and are left out with it, but the object itself still goes.
  sleeping.SetActive(false);
  scene.Step(0.1f);
  scene.Destroy(sleeping);
  scene.Step(0.1f);
  EXPECT_TRUE(journal->empty());
  EXPECT_TRUE(scene.rootObjects().empty());
}

TEST_F(LifecycleTest, InstantiateCopiesTheTreeAndWakesItAsAWhole) {
  TestSupport::LogCapture log;
  // The unique_ptr member removes the implicit copy constructor, which is what makes this type
  // impossible to copy.
  struct Fixed : Component {  // not copyable: left out of copies
    std::unique_ptr<int> owned = std::make_unique<int>(1);
  };
  GameObject& original = scene.CreateGameObject("item");
  original.transform().localPosition = {1, 2, 3};
  GameObject& label = scene.CreateGameObject("label", original);
  Probe& root = Add(original, "copy");
  root.value = 7;
  Add(label, "copy.label").value = 9;
  original.AddComponent<Fixed>();
  scene.Step(0.1f);
  Take();

  int childValueSeenInAwake = -1;
  // The original is already awake, so this runs in the copy alone. Reading 9 from the child there
  // shows that the whole tree and its values are in place before the first Awake.
  root.onAwake = [&](Probe& self) {
    childValueSeenInAwake = self.gameObject().GetChild(0).GetComponent<Probe>()->value;
  };
  GameObject& parent = scene.CreateGameObject("list");
  GameObject& copy = scene.Instantiate(original, &parent.transform());
  EXPECT_EQ(childValueSeenInAwake, 9);
  // Instantiate wakes the copy before it returns, without a step, and goes object by object: the
  // root's Awake and OnEnable, then the label's. Start is left to the next step.
  EXPECT_EQ(Take(),
            (Journal{"copy.Awake", "copy.OnEnable", "copy.label.Awake", "copy.label.OnEnable"}));
  EXPECT_EQ(copy.parent(), &parent);
  EXPECT_EQ(copy.transform().localPosition, (Vector3{1, 2, 3}));
  EXPECT_EQ(copy.GetComponent<Probe>()->value, 7);
  EXPECT_NE(copy.GetComponent<Probe>(), &root);
  EXPECT_EQ(copy.GetComponent<Fixed>(), nullptr);
  // Leaving out a component is reported once and doesn't stop the rest of the copy.
  EXPECT_EQ(log.Count(LogType::Error, "cannot be copied"), 1);
  EXPECT_EQ(copy.GetComponentsInChildren<Probe>().size(), 2u);

  original.SetActive(false);
  // Drops the original's OnDisable entries, so that the empty journal below speaks for the dormant
  // copy alone.
  Take();
  GameObject& dormant = scene.Instantiate(original);
  EXPECT_FALSE(dormant.activeSelf());
  EXPECT_TRUE(journal->empty());
}

// The frame passes leave out components that keep the empty hooks; every override, however it
// is declared, still runs, in the order the components were added, in copies too.
TEST_F(LifecycleTest, EveryOverriddenFrameHookRunsHoweverItIsDeclared) {
  // The four types cover a component without hooks, overrides taken from a base class, a public
  // override and a private one. Access is checked against the static type, so a call through
  // Component reaches a private override too.
  struct Plain : Component {};
  struct Inherited : Probe {
    using Probe::Probe;
  };
  struct Public : Component {
    explicit Public(std::shared_ptr<Journal> j) : journal(std::move(j)) {}
    void Update() override { journal->push_back("public.Update"); }
    std::shared_ptr<Journal> journal;
  };
  class Private : public Component {
   public:
    explicit Private(std::shared_ptr<Journal> j) : journal_(std::move(j)) {}

   private:
    void LateUpdate() override { journal_->push_back("private.LateUpdate"); }
    std::shared_ptr<Journal> journal_;
  };
  GameObject& object = scene.CreateGameObject("o");
  object.AddComponent<Plain>();
  object.AddComponent<Private>(journal);
  object.AddComponent<Inherited>(journal, "inherited");
  object.AddComponent<Public>(journal);
  scene.Step(0.1f);
  Take();
  scene.Step(0.1f);
  // Private was added first but has no Update, so its entry opens the LateUpdate pass instead.
  // Inherited comes before Public in the Update pass, as added.
  const Journal frame{"inherited.Update", "public.Update", "private.LateUpdate",
                      "inherited.LateUpdate"};
  EXPECT_EQ(Take(), frame);

  GameObject& copy = scene.Instantiate(object);
  scene.Destroy(object);
  scene.Step(0.1f);  // the copy starts; the original goes at the end of this frame
  Take();
  scene.Step(0.1f);
  EXPECT_EQ(Take(), frame);
  // Plain is left out of the frame passes but is still copied and counted.
  EXPECT_EQ(copy.componentCount(), 4);
}

TEST_F(LifecycleTest, ApplicationNotificationsReachEnabledComponentsOfActiveObjects) {
  GameObject& a = scene.CreateGameObject("a");
  GameObject& hidden = scene.CreateGameObject("hidden");
  Add(a, "on");
  Add(a, "off").SetEnabled(false);
  Add(hidden, "hidden");
  hidden.SetActive(false);
  scene.Step(0.25f);
  Take();

  scene.NotifyApplicationFocus(false);
  scene.NotifyApplicationPause(true);
  // Steps go on while paused: Update and LateUpdate still run, but the clock keeps its 0.25.
  scene.Step(0.25f);
  EXPECT_FLOAT_EQ(Time::time(), 0.25f);  // standing still in the background
  scene.NotifyApplicationPause(false);
  scene.NotifyApplicationFocus(true);
  scene.NotifyApplicationQuit();
  EXPECT_EQ(Take(), (Journal{"on.Blur", "on.Pause", "on.Update", "on.LateUpdate", "on.Resume",
                             "on.Focus", "on.Quit"}));
}

// A view of another activity takes the application to the background the way the window does;
// the two together give the components one pause and one resume, whatever the order.
TEST_F(LifecycleTest, AViewOfAnotherActivityPausesOnceTogetherWithTheWindow) {
  // The cover steps map to SetCoveredByOtherActivity, the window steps to the pause and focus
  // notifications.
  enum Step { Cover, Uncover, WindowPause, WindowResume, WindowBlur, WindowFocus };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    Journal expected;
    bool pausedAtEnd;
  };
  // Pause and focus are merged separately from the two sources. In "cover over a minimised window"
  // the window has already paused, so Cover adds just p.Blur. Uncover gives p.Focus but no
  // p.Resume, because the window is still paused; that comes with WindowResume.
  const std::vector<Case> cases = {
      {"cover alone", {Cover, Uncover}, {"p.Blur", "p.Pause", "p.Resume", "p.Focus"}, false},
      {"covered twice",
       {Cover, Cover, Uncover, Uncover},
       {"p.Blur", "p.Pause", "p.Resume", "p.Focus"},
       false},
      {"window minimised and restored under the cover",
       {Cover, WindowBlur, WindowPause, WindowResume, WindowFocus, Uncover},
       {"p.Blur", "p.Pause", "p.Resume", "p.Focus"},
       false},
      {"cover ends while minimised",
       {Cover, WindowBlur, WindowPause, Uncover},
       {"p.Blur", "p.Pause"},
       true},
      {"cover over a minimised window",
       {WindowPause, Cover, Uncover, WindowResume},
       {"p.Pause", "p.Blur", "p.Focus", "p.Resume"},
       false},
      {"an uncover without a cover", {Uncover}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Time::Reset();
    // A new scene and a reset clock for each case, as "cover ends while minimised" leaves its
    // scene paused.
    Scene local;
    local.CreateGameObject("a").AddComponent<Probe>(journal, "p");
    local.Step(0.1f);
    // Drops the start-up entries and also those the previous case's scene wrote to the shared
    // journal when it was destroyed.
    Take();
    for (Step step : c.steps) {
      switch (step) {
        case Cover:
          local.SetCoveredByOtherActivity(true);
          break;
        case Uncover:
          local.SetCoveredByOtherActivity(false);
          break;
        case WindowPause:
          local.NotifyApplicationPause(true);
          break;
        case WindowResume:
          local.NotifyApplicationPause(false);
          break;
        case WindowBlur:
          local.NotifyApplicationFocus(false);
          break;
        case WindowFocus:
          local.NotifyApplicationFocus(true);
          break;
      }
    }
    EXPECT_EQ(Take(), c.expected);
    EXPECT_EQ(Time::paused(), c.pausedAtEnd);
    local.Step(0.1f);
    Take();
  }
}

TEST_F(LifecycleTest, RealTimeRunsWhileTheFrameClockStandsStill) {
  scene.Step(0.25f);
  scene.SetCoveredByOtherActivity(true);
  scene.Step(0.25f);
  // On the real clock this adds maximumDeltaTime instead of 5, giving 0.5 plus that maximum in
  // all: 0.25 before the cover, 0.25 under it, then the capped stall.
  scene.Step(5.0f);  // a stall counts as the longest frame
  EXPECT_FLOAT_EQ(Time::time(), 0.25f);
  EXPECT_FLOAT_EQ(Time::realDeltaTime(), Time::maximumDeltaTime);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 0.5 + Time::maximumDeltaTime, 1e-6);
  scene.SetCoveredByOtherActivity(false);
  // The frame clock stays at 0.25 in this step and reaches 0.5 with the next, so time spent in the
  // background can't show up as one jump.
  scene.Step(0.25f);  // the frame after a resume counts as zero on the frame clock
  scene.Step(0.25f);
  EXPECT_FLOAT_EQ(Time::time(), 0.5f);
}

TEST_F(LifecycleTest, ReparentingFollowsActivationAndTellsTheParents) {
  GameObject& closed = scene.CreateGameObject("closed");
  GameObject& open = scene.CreateGameObject("open");
  GameObject& item = scene.CreateGameObject("item", open);
  Add(closed, "closed");
  Add(open, "open");
  Add(item, "item");
  closed.SetActive(false);
  scene.Step(0.1f);
  Take();

  // The old parent is told first, then the item goes inactive with its new parent. The new parent
  // has not woken yet and hears nothing.
  item.transform().SetParent(&closed.transform());
  EXPECT_EQ(Take(), (Journal{"open.ChildrenChanged", "item.OnDisable"}));  // closed is asleep
  closed.SetActive(true);
  Take();
  // Creating a child tells the parent just as moving one in does, and so does the change of order
  // below.
  GameObject& other = scene.CreateGameObject("other", closed);
  EXPECT_EQ(Take(), (Journal{"closed.ChildrenChanged"}));
  other.transform().SetAsFirstSibling();
  EXPECT_EQ(Take(), (Journal{"closed.ChildrenChanged"}));
  EXPECT_EQ(&closed.GetChild(0), &other);
  EXPECT_EQ(&closed.GetChild(1), &item);
}

TEST_F(LifecycleTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
  TestSupport::LogCapture log;
  GameObject& a = scene.CreateGameObject("a");
  // The throw must not keep "good" from its turn in the same pass, nor stop the LateUpdate pass
  // that is checked below.
  Add(a, "bad").onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
  Add(a, "good");
  scene.Step(0.1f);
  EXPECT_EQ(log.Count(LogType::Exception, "boom"), 1);
  EXPECT_EQ(std::count(journal->begin(), journal->end(), "good.LateUpdate"), 1);
}

TEST_F(LifecycleTest, TheSceneDisablesAndDestroysEverythingWhenItGoes) {
  // Held by pointer so that the scene can be destroyed while its last entries can still be
  // checked.
  auto owned = std::make_unique<Scene>();
  GameObject& a = owned->CreateGameObject("a");
  Probe& first = Add(a, "a");
  first.value = 5;
  Add(owned->CreateGameObject("b", a), "b");
  int seen = 0;
  // Objects that go together may still look at each other in their last hooks.
  Add(owned->CreateGameObject("c"), "c").onDestroy = [&](Probe&) { seen = first.value; };
  // The scene has to run once, because components that never woke would get no last hooks.
  owned->Step(0.1f);
  Take();
  owned.reset();
  EXPECT_EQ(Take(), (Journal{"a.OnDisable", "b.OnDisable", "c.OnDisable", "a.OnDestroy",
                             "b.OnDestroy", "c.OnDestroy"}));
  // The OnDestroy of c runs after a's and still reads 5 from it, so no component may be freed
  // until every OnDestroy has run. The value is copied out because the probe is gone after the
  // reset.
  EXPECT_EQ(seen, 5);
}

TEST_F(LifecycleTest, LookupsSkipInactiveObjectsUnlessAsked) {
  GameObject& root = scene.CreateGameObject("root");
  GameObject& hidden = scene.CreateGameObject("hidden", root);
  // The object's own flag is active; the inactive parent alone hides it from the lookups without
  // the flag. No step has run, so lookups don't depend on Awake.
  Probe& deep = Add(scene.CreateGameObject("deep", hidden), "deep");
  hidden.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &deep);
  EXPECT_EQ(scene.FindObjectOfType<Probe>(), nullptr);
  EXPECT_EQ(scene.FindObjectsOfType<Probe>(true).size(), 1u);
  // The search upwards starts at the object itself and finds its probe, even though the object is
  // inactive through its parent.
  EXPECT_EQ(deep.gameObject().GetComponentInParent<Probe>(), &deep);
}

}  // namespace
