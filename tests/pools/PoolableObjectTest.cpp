// Poolable templates: the manager, copies, callbacks, plain copies, timed returns, destruction.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/pools/PoolableObject.h"
#include "app/pools/PoolableObjectsManager.h"
#include "app/pools/RepoolObjectAfterTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

using Engine::GameObject;
using Tamsel::Utils::PoolableObject;
using Tamsel::Utils::PoolableObjectsManager;
using Tamsel::Utils::RepoolObjectAfterTime;

namespace {

class Marker : public Engine::Component {
 public:
  int value = 0;
};

class PoolableObjectTest : public testing::Test {
 protected:
  // Members are initialized in the order of their declaration, so the scene must stay declared
  // above spark, which is created in it.
  PoolableObjectTest() : spark(scene.CreateGameObject("spark")) {
    // The template stays off, so an active copy shows that the hand-out switched it on.
    spark.SetActive(false);
    poolable = &spark.AddComponent<PoolableObject>();
    // The pool sizes checked in these tests follow from this: 2 copies at first, and a third only
    // when both are out.
    poolable->initialCapacity = 2;
    spark.AddComponent<Marker>().value = 7;
  }
  void SetUp() override { Engine::Time::Reset(); }
  void TearDown() override { Engine::Time::Reset(); }
  void Frame() { scene.Step(1.0f / 60); }
  // Frame time in steps of 0.1 s (a single long frame would be cut short by the clock).
  void Advance(float seconds) {
    // Adding a half rounds to the nearest step, since the cast alone would drop one whenever the
    // product falls just below a whole number. For 0.6 this is 6.5, cut to 6 steps.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) scene.Step(0.1f);
  }

  Engine::Scene scene;
  GameObject& spark;
  PoolableObject* poolable;
};

TEST_F(PoolableObjectTest, TheFirstUseMakesADefaultManagerAndTheTemplatesPool) {
  Frame();
  // Running a frame makes no manager; only the first request for a copy does.
  ASSERT_EQ(PoolableObjectsManager::Instance(), nullptr);
  PoolableObject& copy = PoolableObject::GetPooledObject(*poolable);

  PoolableObjectsManager* manager = PoolableObjectsManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->gameObject().name, "PoolableObjectsManager_Default");
  auto* pool = manager->FindPool(*poolable);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->Items().size(), 2u);  // the template's initial capacity
  EXPECT_EQ(copy.pool, pool);
  EXPECT_NE(&copy, poolable);
  EXPECT_TRUE(copy.gameObject().activeSelf());
  EXPECT_EQ(copy.gameObject().parent(), &manager->gameObject());
  // The template isn't a member of its own pool; only the copies point to it.
  EXPECT_EQ(poolable->pool, nullptr);

  // Later uses find the same manager and pool.
  PoolableObject::GetPooledObject(*poolable);
  // The third copy out at once: the initial 2 are used up, so the pool grows to 3.
  PoolableObject::GetPooledObject(*poolable);
  EXPECT_EQ(scene.FindObjectsOfType<PoolableObjectsManager>(true).size(), 1u);
  EXPECT_EQ(pool->Items().size(), 3u);
}

TEST_F(PoolableObjectTest, TypedLookUpsReturnTheCopysComponent) {
  Frame();
  Marker* marker = PoolableObject::GetPooledObject<Marker>(*poolable);
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->value, 7);
  EXPECT_NE(&marker->gameObject(), &spark);
  // Starts from the object instead of its PoolableObject. The first copy is still out, so this has
  // to be another one.
  Marker* viaObject = PoolableObject::TryGetPooledObject<Marker>(spark);
  ASSERT_NE(viaObject, nullptr);
  EXPECT_NE(viaObject, marker);
}

TEST_F(PoolableObjectTest, RepoolGivesTheCopyBackAndRunsTheCallbackOnce) {
  Frame();
  PoolableObject& copy = PoolableObject::GetPooledObject(*poolable);
  GameObject& elsewhere = scene.CreateGameObject("elsewhere");
  // Moved away from the manager first, so that the return can be seen to move it back.
  copy.transform().SetParent(&elsewhere.transform());

  int calls = 0;
  copy.OnRepoolCallback = [&] { ++calls; };
  // With true the copy goes back under the manager; with false, further down, it keeps the parent
  // it has.
  copy.Repool(true);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(copy.gameObject().activeSelf());
  EXPECT_EQ(copy.gameObject().parent(), &PoolableObjectsManager::Instance()->gameObject());
  EXPECT_EQ(copy.pool->Available().back(), &copy);

  // The next return runs nothing; a second return in a row fails and changes nothing.
  PoolableObject& again = PoolableObject::GetPooledObject(*poolable);
  EXPECT_EQ(&again, &copy);  // the most recently returned first
  again.transform().SetParent(&elsewhere.transform());
  again.Repool(false);
  // The callback was dropped after its first run, so this return leaves the count at 1.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(again.gameObject().parent(), &elsewhere);
  // Read before the failing call, to show that the copy isn't entered in the free list a second
  // time.
  const std::size_t free = again.pool->Available().size();
  EXPECT_THAT(
      [&] { again.Repool(true); },
      testing::ThrowsMessage<std::logic_error>(testing::HasSubstr(
          "Trying to return an item to a pool that does not contain it: spark (PoolableObject)")));
  EXPECT_EQ(again.pool->Available().size(), free);
}

TEST_F(PoolableObjectTest, ACallbackMaySetTheNextOne) {
  Frame();
  PoolableObject& copy = PoolableObject::GetPooledObject(*poolable);
  std::vector<std::string> journal;
  // The callback replaces itself while it runs. This works only if the field is emptied before the
  // call; emptying it afterwards would lose "second".
  copy.OnRepoolCallback = [&] {
    journal.push_back("first");
    copy.OnRepoolCallback = [&] { journal.push_back("second"); };
  };
  copy.Repool(true);
  // Takes the same copy out again, as the last one returned comes first. Without this the next
  // return would fail.
  PoolableObject::GetPooledObject(*poolable);
  copy.Repool(true);
  PoolableObject::GetPooledObject(*poolable);
  // The second callback set no successor, so the third return adds nothing to the journal.
  copy.Repool(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PoolableObjectTest, PlainObjectsAreCopiedAndDestroyedNotPooled) {
  Frame();
  GameObject& plain = scene.CreateGameObject("plain");
  plain.AddComponent<Marker>();
  // The object has a Marker but no PoolableObject, so each call makes a separate copy.
  GameObject& a = PoolableObject::TryGetPooledObject(plain);
  GameObject& b = PoolableObject::TryGetPooledObject(plain);
  EXPECT_NE(&a, &b);
  EXPECT_NE(&a, &plain);
  EXPECT_EQ(a.name, "plain");
  EXPECT_NE(PoolableObjectsManager::Instance(), nullptr);  // made all the same

  PoolableObject::TryRepoolObject(a);
  // The mark is set at once, while the object itself can still be asked about it.
  EXPECT_TRUE(a.destroying());

  // A copy of a poolable template made outside the pools has no pool: destroyed too.
  GameObject& stray = scene.Instantiate(spark);
  PoolableObject::TryRepoolObject(stray);
  EXPECT_TRUE(stray.destroying());
  // Repool insists on a pool and throws without one, whereas TryRepoolObject falls back to
  // destroying the object. The template has no pool either.
  EXPECT_THROW(poolable->Repool(true), std::logic_error);

  // A pooled one goes back.
  GameObject& pooled = PoolableObject::TryGetPooledObject(spark);
  PoolableObject::TryRepoolObject(pooled);
  EXPECT_FALSE(pooled.destroying());
  EXPECT_FALSE(pooled.activeSelf());
}

TEST_F(PoolableObjectTest, TheManagerPreloadsItsTemplatesAtItsStartStep) {
  auto& manager = scene.CreateGameObject("pools").AddComponent<PoolableObjectsManager>();
  // The null entry must be passed over without stopping the preload.
  manager.preloadedPoolables = {poolable, nullptr};
  // Filling the list makes no pool yet; that happens in the frame below.
  EXPECT_EQ(manager.FindPool(*poolable), nullptr);
  Frame();
  EXPECT_EQ(PoolableObjectsManager::Instance(), &manager);
  auto* pool = manager.FindPool(*poolable);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->Items().size(), 2u);
  for (PoolableObject* copy : pool->Items()) {
    EXPECT_EQ(copy->gameObject().parent(), &manager.gameObject());
    EXPECT_FALSE(copy->gameObject().activeSelf());
  }
  // The copy handed out hangs under this manager, so the preloaded pool served it and no default
  // manager stepped in.
  EXPECT_EQ(&PoolableObject::GetPooledObject(*poolable).gameObject().parent()->transform(),
            &manager.transform());
}

TEST_F(PoolableObjectTest, AManagerInTheSceneIsUsedBeforeItWakes) {
  auto& manager = scene.CreateGameObject("pools").AddComponent<PoolableObjectsManager>();
  // No frame has run, so the manager must be found by looking through the scene. Otherwise a
  // default one would be made and the count below would be 2.
  PoolableObject::GetPooledObject(*poolable);
  EXPECT_NE(manager.FindPool(*poolable), nullptr);
  EXPECT_EQ(scene.FindObjectsOfType<PoolableObjectsManager>(true).size(), 1u);
}

TEST_F(PoolableObjectTest, ADestroyedCopyIsNeverHandedOutAgain) {
  Frame();
  PoolableObject& out = PoolableObject::GetPooledObject(*poolable);
  auto* pool = out.pool;
  // One of the 2 initial copies is out and one is free, so the test destroys one of each kind.
  ASSERT_EQ(pool->Available().size(), 1u);
  PoolableObject* freeCopy = pool->Available().back();
  scene.Destroy(freeCopy->gameObject());
  scene.Destroy(out.gameObject());
  // Destruction is carried out during the frame; only then do both copies leave the pool's lists.
  Frame();
  EXPECT_TRUE(pool->Items().empty());
  EXPECT_TRUE(pool->Available().empty());
  PoolableObject& fresh = PoolableObject::GetPooledObject(*poolable);
  // The emptied pool stays in use and grows by the one copy needed, not by the initial capacity of
  // 2.
  EXPECT_EQ(pool->Items().size(), 1u);
  EXPECT_TRUE(fresh.gameObject().activeSelf());
}

TEST_F(PoolableObjectTest, ADestroyedTemplateTakesItsPoolAlong) {
  Frame();
  PoolableObject& copy = PoolableObject::GetPooledObject(*poolable);
  PoolableObjectsManager* manager = PoolableObjectsManager::Instance();
  EXPECT_EQ(manager->poolCount(), 1);
  scene.Destroy(spark);
  Frame();
  EXPECT_EQ(manager->poolCount(), 0);
  // The pointer is cleared along with the pool, so the copy doesn't keep the address of a pool
  // that is gone.
  EXPECT_EQ(copy.pool, nullptr);
  // Its copies live on, unpooled: a return destroys them.
  PoolableObject::TryRepoolObject(copy.gameObject());
  EXPECT_TRUE(copy.gameObject().destroying());
  // Carries out the copy's destruction at a point where its pool no longer exists.
  Frame();
}

TEST_F(PoolableObjectTest, CopiesOutliveTheManager) {
  Frame();
  PoolableObject& copy = PoolableObject::GetPooledObject(*poolable);
  GameObject& elsewhere = scene.CreateGameObject("elsewhere");
  // As a child of the manager, the copy would be destroyed together with it.
  copy.transform().SetParent(&elsewhere.transform());
  scene.Destroy(PoolableObjectsManager::Instance()->gameObject());
  Frame();
  EXPECT_EQ(PoolableObjectsManager::Instance(), nullptr);
  EXPECT_EQ(copy.pool, nullptr);
}

TEST_F(PoolableObjectTest, RepoolAfterTimeGivesTheCopyBackAfterEachActivation) {
  // Added to the template before its pool exists, so each copy comes with its own timer.
  auto& timer = spark.AddComponent<RepoolObjectAfterTime>();
  timer.repoolAfterTime = 1;
  Frame();
  PoolableObject& copy = PoolableObject::GetPooledObject(*poolable);
  GameObject& object = copy.gameObject();
  ASSERT_TRUE(object.activeSelf());
  Advance(0.5f);
  EXPECT_TRUE(object.activeSelf());
  // 0.5 + 0.6 = 1.1 s since the activation, past the 1 s limit.
  Advance(0.6f);
  EXPECT_FALSE(object.activeSelf());
  EXPECT_EQ(copy.pool->Available().back(), &copy);

  // Deactivated early: the schedule is cancelled, and the next activation starts a new one.
  PoolableObject& again = PoolableObject::GetPooledObject(*poolable);
  ASSERT_EQ(&again, &copy);
  Advance(0.8f);
  // Switching the object off by hand doesn't return it: the copy is still out, so the timer may
  // give it back later.
  object.SetActive(false);
  Advance(0.5f);
  object.SetActive(true);
  Advance(0.5f);
  // Only 0.5 s have passed since the new activation. A timer merely paused at 0.8 s would have
  // reached 1.3 s and switched the object off by now.
  EXPECT_TRUE(object.activeSelf());
  Advance(0.6f);
  EXPECT_FALSE(object.activeSelf());
}

TEST_F(PoolableObjectTest, RepoolAfterTimeDestroysAnUnpooledObject) {
  Frame();
  GameObject& plain = scene.CreateGameObject("plain");
  // Switched off first, so that the time is already set when the activation below starts the
  // schedule.
  plain.SetActive(false);
  plain.AddComponent<RepoolObjectAfterTime>().repoolAfterTime = 0.5f;
  plain.SetActive(true);
  Advance(0.3f);
  EXPECT_FALSE(plain.destroying());
  Advance(0.3f);  // destroyed at the end of the frame that reached the time
  // The object no longer exists here, so the scene is searched instead of asking the old
  // reference. The template has no such timer in this test, so nothing else could be found.
  EXPECT_TRUE(scene.FindObjectsOfType<RepoolObjectAfterTime>(true).empty());
}

}  // namespace
