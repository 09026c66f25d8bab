// Pool<T>, ComponentPool<T>, AutoComponentTemplatePool<T>: order, resets, errors, switching.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/pools/AutoComponentTemplatePool.h"
#include "app/pools/ComponentPool.h"
#include "app/pools/Pool.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

using Tamsel::Utils::AutoComponentTemplatePool;
using Tamsel::Utils::ComponentPool;
using Tamsel::Utils::Pool;

namespace {

// A pool of numbered items: the factory counts up from 1.
struct Counter {
  // Doubles as the value of the newest item and the number of factory calls, so a test can tell a
  // reused item from a new one.
  int made = 0;
  Pool<int>::Factory factory() {
    // Holds a pointer to this Counter, so the Counter must outlive the pool. The tests declare it
    // first, which destroys it last.
    return [this] { return ++made; };
  }
};

// Runs the call and gives back the exception's text. A call that succeeds yields a fixed text
// instead, so a comparison with an expected message fails readably. Exceptions not derived from
// std::exception pass through to the test framework.
template <class F>
std::string ErrorOf(F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(Pool, NeedsAFactory) {
  // A null factory is refused at construction even with capacity 0, where no item would have to be
  // made yet.
  EXPECT_THROW(Pool<int>(nullptr, nullptr, 0), std::invalid_argument);
  EXPECT_NE(ErrorOf([] { Pool<int>(nullptr, nullptr, 3); }).find("factory"), std::string::npos);
}

TEST(Pool, MakesTheInitialCapacityAndGrows) {
  Counter counter;
  Pool<int> pool(counter.factory(), nullptr, 3);
  EXPECT_EQ(pool.Items(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(pool.Available(), (std::vector<int>{1, 2, 3}));
  // Grow takes the number of items to add, not a target size: 3 + 2 = 5, with one factory call for
  // each.
  pool.Grow(2);
  EXPECT_EQ(pool.Items().size(), 5u);
  EXPECT_EQ(counter.made, 5);
}

TEST(Pool, HandsOutTheMostRecentlyFreedItemFirst) {
  Counter counter;
  Pool<int> pool(counter.factory(), nullptr, 2);
  // The free list is used from its back: {1, 2} gives 2, then 1, and is then empty.
  EXPECT_EQ(pool.GetPooledItem(), 2);
  EXPECT_EQ(pool.GetPooledItem(), 1);
  EXPECT_EQ(pool.GetPooledItem(), 3);  // exhausted: a new one
  // Returns append, so the free list becomes {1, 3} and 3 comes out before 1. The count of 3 below
  // proves that both were reused.
  pool.Return(1);
  pool.Return(3);
  EXPECT_EQ(pool.GetPooledItem(), 3);
  EXPECT_EQ(pool.GetPooledItem(), 1);
  EXPECT_EQ(counter.made, 3);
}

TEST(Pool, ResetRunsWhenHandedOutNotWhenReturned) {
  Counter counter;
  std::vector<std::string> journal;
  Pool<int> pool(
      counter.factory(), [&](int& item) { journal.push_back("reset " + std::to_string(item)); }, 1);
  const int item = pool.GetPooledItem();
  pool.Return(item);
  // A single entry shows that neither filling the pool nor the return ran the reset.
  EXPECT_EQ(journal, (std::vector<std::string>{"reset 1"}));
  // An override replaces the pool's reset for one hand-out.
  pool.GetPooledItem([&](int& i) { journal.push_back("override " + std::to_string(i)); });
  EXPECT_EQ(journal, (std::vector<std::string>{"reset 1", "override 1"}));
  // The override may change a value item.
  EXPECT_EQ(pool.GetPooledItem([](int& i) { i *= 10; }), 20);
}

TEST(Pool, ReturningAForeignItemOrAnItemTwiceFailsAndChangesNothing) {
  Counter counter;
  Pool<int> pool(counter.factory(), nullptr, 2);
  const int item = pool.GetPooledItem();
  pool.Return(item);
  // Taken after the valid return, when both items are free again, so any trace of a failed return
  // would show against it.
  const std::vector<int> before = pool.Available();

  struct Case {
    std::string name;
    int item;
  };
  // The item here is 2, which the pool owns but already holds as free; 99 was never made by it.
  // Both end in the same message, so "does not contain" also covers an item that isn't out.
  for (const Case& c : {Case{"twice", item}, Case{"foreign", 99}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ErrorOf([&] { pool.Return(c.item); }),
              "Trying to return an item to a pool that does not contain it: " +
                  std::to_string(c.item) + ", Tamsel::Utils::Pool<int>");
    EXPECT_EQ(pool.Available(), before);
    EXPECT_EQ(pool.Items(), (std::vector<int>{1, 2}));
  }
}

// A pool whose growth makes nothing.
class BarrenPool : public Pool<int> {
 public:
  // The base constructor rejects a null factory, so a dummy is passed. Capacity 0 matters too: a
  // virtual call made during base construction wouldn't reach the override below.
  BarrenPool() : Pool<int>([] { return 0; }, nullptr, 0) {}

 protected:
  // Adds no item, so the free list is still empty after the attempt to grow and the hand-out has
  // to fail.
  int AddNewElement() override { return 0; }
};

TEST(Pool, AnExhaustedPoolThatCannotGrowSaysSo) {
  BarrenPool pool;
  EXPECT_EQ(ErrorOf([&] { pool.GetPooledItem(); }), "Failed to grow pool");
}

// A pooled component with a serial number and a count of its set-ups.
class Widget : public Engine::Component {
 public:
  int serial = 0;
  int initialized = 0;
};

class ComponentPoolTest : public testing::Test {
 protected:
  // The clock is shared by the whole process, so it is reset on both sides of each test.
  void SetUp() override { Engine::Time::Reset(); }
  void TearDown() override { Engine::Time::Reset(); }

  // The counter goes up before its first use, so the object's name and the serial agree: the first
  // is "widget 1" with serial 1. The caller gets a bare pointer to a component living in the
  // scene.
  Widget* MakeWidget() {
    Engine::GameObject& object = scene.CreateGameObject("widget " + std::to_string(++made));
    Widget& widget = object.AddComponent<Widget>();
    widget.serial = made;
    return &widget;
  }

  // Outlives the pools, which are locals of the test bodies and point at components in this scene.
  Engine::Scene scene;
  int made = 0;
};

TEST_F(ComponentPoolTest, SwitchesItemsOffWhileFreeAndOnWhileOut) {
  std::vector<bool> activeAtReset;
  ComponentPool<Widget> pool(
      [this] { return MakeWidget(); },
      [&](Widget*& w) { activeAtReset.push_back(w->gameObject().activeSelf()); }, 2);
  ASSERT_EQ(pool.Items().size(), 2u);
  for (Widget* w : pool.Items()) EXPECT_FALSE(w->gameObject().activeSelf());

  Widget* out = pool.GetPooledItem();
  EXPECT_EQ(out->serial, 2);
  EXPECT_TRUE(out->gameObject().activeSelf());
  // One entry, and it is false: the reset runs before the object is switched on, and not while the
  // pool is filled.
  EXPECT_EQ(activeAtReset, (std::vector<bool>{false}));

  pool.Return(out);
  EXPECT_FALSE(out->gameObject().activeSelf());
  EXPECT_EQ(pool.Available().back(), out);

  // Only the start is compared, as the type's name goes on with its template argument.
  EXPECT_THAT(ErrorOf([&] { pool.Return(out); }),
              testing::StartsWith("Trying to return an item to a pool that does not contain it: "
                                  "widget 2 (Widget), Tamsel::Utils::ComponentPool<"));
  EXPECT_EQ(pool.Available().size(), 2u);
}

TEST_F(ComponentPoolTest, AFactoryAnsweringNullCannotGrowThePool) {
  // Construction doesn't throw although none of the 3 items could be made; the error comes with
  // the first hand-out.
  ComponentPool<Widget> pool([] { return static_cast<Widget*>(nullptr); }, nullptr, 3);
  EXPECT_TRUE(pool.Items().empty());
  EXPECT_EQ(ErrorOf([&] { pool.GetPooledItem(); }), "Failed to grow pool");
}

TEST_F(ComponentPoolTest, TemplatePoolCopiesTheTemplateAndSetsEachCopyUpOnce) {
  Engine::GameObject& original = scene.CreateGameObject("cell");
  // Two components of the same type sit on one object, and the second is the template. A copy
  // looked up by type alone would find serial 1.
  original.AddComponent<Widget>().serial = 1;
  Widget& second = original.AddComponent<Widget>();
  second.serial = 2;
  scene.Step(0.016f);

  int resets = 0;
  AutoComponentTemplatePool<Widget> pool(
      second, [](Widget*& copy) { ++copy->initialized; }, [&](Widget*&) { ++resets; }, 2);
  ASSERT_EQ(pool.Items().size(), 2u);
  for (Widget* copy : pool.Items()) {
    EXPECT_NE(&copy->gameObject(), &original);
    EXPECT_EQ(copy->gameObject().name, "cell");
    EXPECT_EQ(copy->serial, 2);  // the copy of the template component, not of its neighbour
    EXPECT_EQ(copy->initialized, 1);
    EXPECT_FALSE(copy->gameObject().activeSelf());
  }
  // Filling the pool runs the set-up but not the reset.
  EXPECT_EQ(resets, 0);

  Widget* a = pool.GetPooledItem();
  Widget* b = pool.GetPooledItem();
  Widget* c = pool.GetPooledItem();  // grown by one copy
  EXPECT_EQ(pool.Items().size(), 3u);
  EXPECT_EQ(c->initialized, 1);
  // One reset for each of the three hand-outs, the freshly grown copy included.
  EXPECT_EQ(resets, 3);
  // The order matters: a is returned last, so it is the next one out.
  pool.Return(b);
  pool.Return(a);
  EXPECT_EQ(pool.GetPooledItem(), a);
  EXPECT_EQ(a->initialized, 1);  // set up once, not per hand-out
  // The copies are switched off while free, but the template object keeps its own state.
  EXPECT_TRUE(original.activeSelf());
}

}  // namespace
