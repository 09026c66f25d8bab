// MainThreadDispatcher: registration and the hand-over to the engine's main-thread queue.
#include "app/startup/MainThreadDispatcher.h"

#include <stdexcept>

#include "platform/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/system/MainQueue.h"

namespace Tamsel {

namespace {
// Hands routines and actions to the engine's main-thread queue, each bundled with a shared Target
// that outlives the dispatcher. When the work comes up, a null pointer in the Target means the
// dispatcher is gone and the work is dropped. The static instance pointer serves lookup only;
// queued work stays tied to the dispatcher that accepted it.
void WarnDropped() {
  Engine::Log::Warning(
      "MainThreadDispatcher: work queued for a dispatcher that was destroyed is dropped");
}
}  // namespace

MainThreadDispatcher::MainThreadDispatcher() : _target(std::make_shared<Target>()) {
  _target->dispatcher = this;
}

// The copy gets its own Target; sharing one would let the destruction of either dispatcher drop
// the other's queued work.
MainThreadDispatcher::MainThreadDispatcher(const MainThreadDispatcher& other)
    : Component(other), _target(std::make_shared<Target>()) {
  _target->dispatcher = this;
}

// Unregister may already have run from OnDestroy; a second run changes nothing.
MainThreadDispatcher::~MainThreadDispatcher() {
  Unregister();
}

MainThreadDispatcher& MainThreadDispatcher::current() {
  MainThreadDispatcher* instance = _instance.load(std::memory_order_acquire);
  if (!instance) throw std::logic_error("MainThreadDispatcher not added in scene");
  return *instance;
}

MainThreadDispatcher& MainThreadDispatcher::InstantiateIfNotExists(Engine::Scene& scene) {
  if (MainThreadDispatcher* instance = _instance.load(std::memory_order_acquire)) return *instance;
  auto& dispatcher =
      scene.CreateGameObject("MainThreadDispatcher").AddComponent<MainThreadDispatcher>();
  _instance.store(&dispatcher, std::memory_order_release);
  return dispatcher;
}

void MainThreadDispatcher::Awake() {
  _instance.store(this, std::memory_order_release);
}

void MainThreadDispatcher::OnDestroy() {
  Unregister();
}

void MainThreadDispatcher::Unregister() {
  _target->dispatcher = nullptr;
  MainThreadDispatcher* self = this;
  // Clears the registration only if it still names this dispatcher, so destroying an older one
  // leaves a newer one registered.
  _instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

void MainThreadDispatcher::Enqueue(Engine::Routine routine) {
  if (!routine) return;
  // std::function needs a copyable callable; the routine itself is move-only.
  auto held = std::make_shared<Engine::Routine>(std::move(routine));
  Engine::MainQueue::Post([target = _target, held] {
    if (!target->dispatcher) {
      WarnDropped();
      return;
    }
    // Moving the routine out empties the shared holder, so this callable can start it only once.
    target->dispatcher->StartRoutine(std::move(*held));
  });
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
  if (!action) return;
  Engine::MainQueue::Post([target = _target, action = std::move(action)] {
    if (!target->dispatcher) {
      WarnDropped();
      return;
    }
    action();
  });
}

}  // namespace Tamsel
