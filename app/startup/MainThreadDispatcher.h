// MainThreadDispatcher: routines and actions from any thread, run on the main thread in order.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace Engine {
class Scene;
}

namespace Tamsel {

// The dispatcher's queue is the engine's main-thread queue (Engine::MainQueue), the same FIFO
// that carries HTTP completions: the frame loop drains it completely once per frame, before the
// scene step, holding its re-entrant lock for the whole drain. Work enqueued by an action during
// the drain runs in the same drain, after what was queued before it; work enqueued from another
// thread meanwhile waits for the lock and runs in the next frame's drain.
//
// Queued work belongs to the dispatcher that took it: if that dispatcher is destroyed first, the
// work is dropped (with a warning) rather than run against a component that is gone.
class MainThreadDispatcher : public Engine::Component {
 public:
  MainThreadDispatcher();
  // A copy is a dispatcher of its own; it registers when it wakes.
  MainThreadDispatcher(const MainThreadDispatcher& other);
  ~MainThreadDispatcher() override;

  // The registered dispatcher. Throws std::logic_error "MainThreadDispatcher not added in
  // scene" when there is none. Any thread.
  static MainThreadDispatcher& current();
  static bool InstanceExists() { return _instance.load(std::memory_order_acquire) != nullptr; }
  // The check `current` makes.
  static void EnsureExists() { (void)current(); }
  // With no dispatcher, adds an object "MainThreadDispatcher" with one to `scene` and
  // registers it. Main thread.
  static MainThreadDispatcher& InstantiateIfNotExists(Engine::Scene& scene);

  // Any thread. A routine is started on the dispatcher's object: its first step runs inside
  // the drain, the rest in later frames. A plain action runs inside the drain.
  void Enqueue(Engine::Routine routine);
  void Enqueue(std::function<void()> action);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Shared with the queued work, which runs only while `dispatcher` is set. Written and read on
  // the main thread only.
  struct Target {
    MainThreadDispatcher* dispatcher = nullptr;
  };

  void Unregister();

  std::shared_ptr<Target> _target;
  static inline std::atomic<MainThreadDispatcher*> _instance{nullptr};
};

}  // namespace Tamsel
