// The scene-object pools: set-up, growth, the three hand-out rules, rewinding, parents, clearing.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/pools/IndexedObjectPool.h"
#include "app/pools/SimpleObjectPool.h"
#include "app/pools/UnmanagedObjectPool.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

using Engine::GameObject;
using Tamsel::Utils::IndexedObjectPool;
using Tamsel::Utils::ObjectPool;
using Tamsel::Utils::SimpleObjectPool;
using Tamsel::Utils::UnmanagedObjectPool;

namespace {

// Runs the pools as components in a small scene and compares the objects handed out with their
// places in Objects(). AddPool attaches and configures a pool, and Frame steps the scene so that
// it can initialise itself. Listeners collect what was created and retrieved, in order, into lists
// shared by the pools of one test. The three kinds differ in how they choose: by a running index,
// by the first object inactive in the scene, or from a stack of free objects.
class ObjectPoolTest : public testing::Test {
 protected:
  // Both references are filled from scene, which works because scene is declared before them and
  // members are built in declaration order.
  ObjectPoolTest()
      : templateObject(scene.CreateGameObject("item")), parent(scene.CreateGameObject("list")) {
    templateObject.SetActive(false);
  }
  // Engine time is global, so it is reset on both sides of a test and no elapsed frames leak into
  // the next one.
  void SetUp() override { Engine::Time::Reset(); }
  void TearDown() override { Engine::Time::Reset(); }

  template <class P>
  P& AddPool(int initialSize, int increment = 1) {
    P& pool = scene.CreateGameObject("pool").AddComponent<P>();
    // Setting the fields after AddComponent is in time, since a pool reads them at its first scene
    // step or first hand-out. A test can still change them between AddPool and that moment.
    pool.templateObject = &templateObject;
    pool.initialParent = &parent.transform();
    pool.initialSize = initialSize;
    pool.increment = increment;
    pool.NewObjectInstantiated.AddListener([this](GameObject& o) { created.push_back(&o); });
    pool.ObjectRetrievedFromPool.AddListener([this](GameObject& o) { retrieved.push_back(&o); });
    return pool;
  }
  void Frame() { scene.Step(1.0f / 60); }
  static std::vector<bool> ActiveFlags(const ObjectPool& pool) {
    std::vector<bool> flags;
    // Reads each object's own flag, which an inactive parent does not change.
    for (const GameObject* o : pool.Objects()) flags.push_back(o->activeSelf());
    return flags;
  }

  Engine::Scene scene;
  GameObject& templateObject;
  GameObject& parent;
  std::vector<GameObject*> created;
  std::vector<GameObject*> retrieved;
};

TEST_F(ObjectPoolTest, InitialisesAtTheStartStepOnce) {
  auto& pool = AddPool<IndexedObjectPool>(3);
  // Adding the component creates nothing yet; the objects appear with the first frame.
  EXPECT_FALSE(pool.initialized());
  EXPECT_TRUE(pool.Objects().empty());
  Frame();
  ASSERT_TRUE(pool.initialized());
  EXPECT_EQ(pool.currentSize(), 3);
  EXPECT_EQ(created, pool.Objects());
  for (GameObject* o : pool.Objects()) {
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->parent(), &parent);
    // Copies keep the template's name without a suffix.
    EXPECT_EQ(o->name, "item");
  }
  // A repeated call must not add a second set of objects.
  pool.EnsureInitialized();
  EXPECT_EQ(pool.currentSize(), 3);
}

TEST_F(ObjectPoolTest, TheFirstHandOutInitialisesEarly) {
  auto& pool = AddPool<IndexedObjectPool>(2);
  GameObject& first = pool.nextPooledObject();
  EXPECT_EQ(pool.currentSize(), 2);
  EXPECT_EQ(&first, pool.Objects()[0]);
  EXPECT_FALSE(first.activeSelf());  // the caller activates
  // The start step still comes after the early hand-out. It must find the pool initialised and
  // leave the size at 2.
  Frame();
  EXPECT_EQ(pool.currentSize(), 2);
}

TEST_F(ObjectPoolTest, IndexedPoolGrowsOneAtATimeAndRewindsInTheSameOrder) {
  // Starting from 0 with increment 1, each hand-out has to create its object first, so the size
  // follows the number of calls.
  auto& pool = AddPool<IndexedObjectPool>(0);
  Frame();
  std::vector<GameObject*> firstRound;
  for (int i = 0; i < 4; ++i) {
    GameObject& o = pool.nextPooledObject();
    EXPECT_EQ(pool.currentSize(), i + 1);
    o.SetActive(true);
    firstRound.push_back(&o);
  }
  EXPECT_EQ(retrieved, firstRound);

  // The index goes from 4 back to 0, and the objects 0 to 3 in between are switched off. The next
  // round reuses them in the same order without growing.
  pool.SetIndex(0, true);
  EXPECT_EQ(ActiveFlags(pool), (std::vector<bool>{false, false, false, false}));
  std::vector<GameObject*> secondRound;
  for (int i = 0; i < 2; ++i) {
    GameObject& o = pool.nextPooledObject();
    o.SetActive(true);
    secondRound.push_back(&o);
  }
  EXPECT_EQ(secondRound, (std::vector<GameObject*>{firstRound[0], firstRound[1]}));
  EXPECT_EQ(ActiveFlags(pool), (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(pool.currentSize(), 4);
}

TEST_F(ObjectPoolTest, SetIndexDeactivatesFromTheNewIndexToTheOldOne) {
  auto& pool = AddPool<IndexedObjectPool>(8);
  // The first call creates all eight objects without a frame. Six hand-outs leave the index at 6,
  // with objects 6 and 7 never active.
  for (int i = 0; i < 6; ++i) pool.nextPooledObject().SetActive(true);
  // Deactivates objects 3, 4 and 5, from the new index up to but not including the old one.
  // Objects 0 to 2 stay active because they are still in use.
  pool.SetIndex(3, true);
  EXPECT_EQ(ActiveFlags(pool),
            (std::vector<bool>{true, true, true, false, false, false, false, false}));
  EXPECT_EQ(&pool.nextPooledObject(), pool.Objects()[3]);

  // Without deactivation the objects stay as they are.
  pool.Objects()[3]->SetActive(true);
  pool.SetIndex(0, false);
  EXPECT_EQ(ActiveFlags(pool),
            (std::vector<bool>{true, true, true, true, false, false, false, false}));
  // Object 0 is active and is handed out all the same: the indexed pool goes by its index and does
  // not look at the active flag.
  EXPECT_EQ(&pool.nextPooledObject(), pool.Objects()[0]);

  EXPECT_THROW(pool.SetIndex(-1, true), std::out_of_range);
}

TEST_F(ObjectPoolTest, IndexedPoolItemsByIndexDoNotGrow) {
  auto& pool = AddPool<IndexedObjectPool>(2);
  Frame();
  EXPECT_EQ(&pool.GetItemAtIndex(1), pool.Objects()[1]);
  // Reading by index is limited to existing objects, unlike a hand-out, which may create more. The
  // size check below confirms that a failed read adds nothing.
  EXPECT_THROW(pool.GetItemAtIndex(2), std::out_of_range);
  EXPECT_THROW(pool.GetItemAtIndex(-1), std::out_of_range);
  EXPECT_EQ(pool.currentSize(), 2);

  // An index set past the end is reached by growing.
  pool.SetIndex(4, true);
  // Two objects exist and index 4 is wanted, so the pool adds three, one at a time, and ends at
  // size 5.
  GameObject& next = pool.nextPooledObject();
  EXPECT_EQ(&next, pool.Objects()[4]);
  EXPECT_EQ(pool.currentSize(), 5);
}

TEST_F(ObjectPoolTest, SimplePoolHandsOutTheFirstInactiveObject) {
  auto& pool = AddPool<SimpleObjectPool>(2, 3);
  Frame();
  GameObject& a = pool.nextPooledObject();
  EXPECT_EQ(&a, pool.Objects()[0]);
  // A hand-out does not reserve anything. Until the caller activates the object, the next call
  // returns it again.
  EXPECT_EQ(&pool.nextPooledObject(), &a);  // still inactive: the same one again
  a.SetActive(true);
  GameObject& b = pool.nextPooledObject();
  EXPECT_EQ(&b, pool.Objects()[1]);
  b.SetActive(true);

  // All in use: grows by the increment and hands out the first new one.
  GameObject& c = pool.nextPooledObject();
  // Two objects plus the increment of 3 make 5; objects 3 and 4 remain inactive for later calls.
  EXPECT_EQ(pool.currentSize(), 5);
  EXPECT_EQ(&c, pool.Objects()[2]);

  a.SetActive(false);  // given back
  EXPECT_EQ(&pool.nextPooledObject(), &a);

  // An object counts as in use while active in the scene, so an inactive parent frees it.
  a.SetActive(true);
  // The object's own flag stays true here, but it is no longer active in the scene. Hiding a list
  // therefore makes its objects available again, even though the caller may still hold them.
  parent.SetActive(false);
  EXPECT_EQ(&pool.nextPooledObject(), &a);
  parent.SetActive(true);
  pool.DisableAllObjects();
  EXPECT_EQ(ActiveFlags(pool), (std::vector<bool>(5, false)));
}

TEST_F(ObjectPoolTest, UnmanagedPoolKeepsAStackOfFreeObjects) {
  auto& pool = AddPool<UnmanagedObjectPool>(2);
  Frame();
  // Both objects were pushed in order of creation, so the last one leaves first. This pool goes by
  // its stack and not by active flags: an object is free again once DisableObject returns it.
  EXPECT_EQ(pool.freeCount(), 2);
  GameObject& a = pool.nextPooledObject();
  EXPECT_EQ(&a, pool.Objects()[1]);  // the last pushed
  GameObject& b = pool.nextPooledObject();
  EXPECT_EQ(&b, pool.Objects()[0]);
  GameObject& c = pool.nextPooledObject();  // grown
  EXPECT_EQ(&c, pool.Objects()[2]);
  EXPECT_EQ(pool.freeCount(), 0);

  GameObject& elsewhere = scene.CreateGameObject("elsewhere");
  a.SetActive(true);
  a.transform().SetParent(&elsewhere.transform());
  b.transform().SetParent(&elsewhere.transform());
  // The second argument decides whether the object moves back to the initial parent: a returns to
  // the list and b stays where it is.
  pool.DisableObject(a, true);
  pool.DisableObject(b, false);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_EQ(a.parent(), &parent);
  EXPECT_EQ(b.parent(), &elsewhere);
  // b was returned last and comes out first.
  EXPECT_EQ(&pool.nextPooledObject(), &b);
  EXPECT_EQ(&pool.nextPooledObject(), &a);
}

TEST_F(ObjectPoolTest, WorldPositionIsKeptUnlessAnInterfaceRectangleIsInvolved) {
  parent.transform().localPosition = {10, 0, 0};
  templateObject.transform().localPosition = {1, 2, 0};
  auto& plain = AddPool<IndexedObjectPool>(1);
  Frame();
  EXPECT_TRUE(plain.WorldPositionStays());
  // The template lies at (1, 2, 0) and the parent at x = 10. Keeping the world position leaves the
  // copy at (1, 2, 0) in the world, not at x = 11.
  EXPECT_EQ(plain.Objects()[0]->transform().position(), (Engine::Vector3{1, 2, 0}));

  GameObject& panel = scene.CreateGameObject("panel");
  panel.AddComponent<Engine::RectTransform>();
  panel.transform().localPosition = {10, 0, 0};
  auto& underRect = AddPool<IndexedObjectPool>(1);
  // The parent can still be exchanged because this pool has not been initialised yet.
  underRect.initialParent = &panel.transform();
  underRect.EnsureInitialized();
  EXPECT_FALSE(underRect.WorldPositionStays());
  // Under a rectangle the local position is kept instead, so the copy moves along with its panel.
  EXPECT_EQ(underRect.Objects()[0]->transform().localPosition, (Engine::Vector3{1, 2, 0}));

  GameObject& rectTemplate = scene.CreateGameObject("row");
  rectTemplate.AddComponent<Engine::RectTransform>();
  auto& ofRects = AddPool<IndexedObjectPool>(1);
  ofRects.templateObject = &rectTemplate;
  // One rectangle is enough: here the template has one while the parent is a plain object.
  ofRects.EnsureInitialized();
  EXPECT_FALSE(ofRects.WorldPositionStays());
}

TEST_F(ObjectPoolTest, DestroyAllObjectsEmptiesThePool) {
  auto& never = AddPool<IndexedObjectPool>(2);
  // Destroying must not initialise a pool that was never used, or it would create objects just to
  // remove them.
  never.DestroyAllObjects();
  EXPECT_FALSE(never.initialized());
  EXPECT_TRUE(created.empty());
  // Left in the scene, this pool would initialise itself in the next frame and put two objects
  // under the shared parent, so the child count below would not reach 0.
  scene.Destroy(never.gameObject());

  auto& indexed = AddPool<IndexedObjectPool>(2);
  auto& unmanaged = AddPool<UnmanagedObjectPool>(2);
  Frame();
  indexed.nextPooledObject();
  indexed.nextPooledObject();
  // A copy of the list, because the pool empties its own. The pointers may be followed only until
  // the next frame, when the marked objects leave the scene.
  const std::vector<GameObject*> old = indexed.Objects();
  indexed.DestroyAllObjects();
  unmanaged.DestroyAllObjects();
  EXPECT_TRUE(indexed.Objects().empty());
  EXPECT_EQ(indexed.currentSize(), 0);
  EXPECT_EQ(unmanaged.freeCount(), 0);
  EXPECT_TRUE(old[0]->destroying());
  Frame();
  EXPECT_EQ(parent.childCount(), 0);

  // Both start over with new objects.
  EXPECT_EQ(&indexed.nextPooledObject(), indexed.Objects()[0]);
  EXPECT_EQ(indexed.currentSize(), 1);
  EXPECT_EQ(&unmanaged.nextPooledObject(), unmanaged.Objects()[0]);
}

TEST_F(ObjectPoolTest, APoolThatCannotGrowFailsInsteadOfHandingOutNothing) {
  // Size 0 with increment 0 leaves nothing to hand out and no way to grow. Since a hand-out
  // returns a reference, it cannot answer with null and has to throw.
  auto& indexed = AddPool<IndexedObjectPool>(0, 0);
  auto& simple = AddPool<SimpleObjectPool>(0, 0);
  auto& unmanaged = AddPool<UnmanagedObjectPool>(0, 0);
  for (ObjectPool* pool : std::vector<ObjectPool*>{&indexed, &simple, &unmanaged}) {
    EXPECT_THROW(pool->nextPooledObject(), std::logic_error);
    EXPECT_EQ(pool->currentSize(), 0);
  }
  auto& orphan = AddPool<IndexedObjectPool>(1);
  // Without a template there is nothing to copy, so initialising fails with the same kind of
  // error.
  orphan.templateObject = nullptr;
  EXPECT_THROW(orphan.EnsureInitialized(), std::logic_error);
}

TEST_F(ObjectPoolTest, ACopiedPoolStartsWithItsOwnObjects) {
  auto& pool = AddPool<IndexedObjectPool>(2);
  Frame();
  GameObject& copy = scene.Instantiate(pool.gameObject());
  auto* copied = copy.GetComponent<IndexedObjectPool>();
  ASSERT_NE(copied, nullptr);
  // The copy takes over settings such as the template but not the list of objects. With a shared
  // list, two pools would hand out the same object to different callers.
  EXPECT_TRUE(copied->Objects().empty());
  EXPECT_EQ(copied->templateObject, &templateObject);
  // The copy runs its own start step in this frame and creates its two objects then.
  Frame();
  ASSERT_EQ(copied->currentSize(), 2);
  EXPECT_NE(copied->Objects()[0], pool.Objects()[0]);
}

}  // namespace
