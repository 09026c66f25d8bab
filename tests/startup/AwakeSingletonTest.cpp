// The single-instance rule: the newest instance registers, a second one is logged, and destroying
// any instance clears the registration.
#include <gtest/gtest.h>

#include "platform/engine/AwakeSingleton.h"
#include "platform/engine/GameObject.h"
#include "tests/support/Frames.h"
#include "tests/support/LogCapture.h"

namespace {

// A small Manager component counts its awakenings and uses the inherited Logger, while one test
// adds two of them to a scene and follows the registration they share.
class Manager : public Tamsel::AwakeSingleton<Manager> {
 public:
  int awakes = 0;
  void LogSomething() const { Logger().Log("hello"); }

 protected:
  void OnSingletonAwake() override { ++awakes; }
};

TEST(AwakeSingletonTest, TheNewestInstanceWinsAndDestroyingTheFirstClearsTheRegistration) {
  TestSupport::ResetEngineState();
  TestSupport::LogCapture capture;
  Engine::Scene scene;
  Manager& first = scene.CreateGameObject("First").AddComponent<Manager>();
  TestSupport::Frame(scene);
  EXPECT_EQ(Manager::Instance(), &first);
  EXPECT_EQ(first.awakes, 1);
  EXPECT_EQ(capture.Count(Engine::LogType::Error), 0);

  Manager& second = scene.CreateGameObject("Second").AddComponent<Manager>();
  // No frame has run since AddComponent, so the second instance registers, and the clash is
  // logged, while it is being added.
  EXPECT_EQ(capture.Count(Engine::LogType::Error, "Singleton (Manager) is not unique"), 1);
  EXPECT_EQ(Manager::Instance(), &second);
  EXPECT_TRUE(first.gameObject().activeSelf());  // nothing is destroyed

  scene.Destroy(first.gameObject());
  TestSupport::Frame(scene);
  // The second Manager was the registered one and is still alive, so a null Instance does not
  // prove that no Manager is left.
  EXPECT_FALSE(Manager::InstanceExists());
  EXPECT_EQ(Manager::Instance(), nullptr);

  second.LogSomething();
  EXPECT_TRUE(capture.Contains("[Manager] hello"));
}

}  // namespace
