// PoolableObject: taking copies from and giving them back to the manager's pools.
#include "app/pools/PoolableObject.h"

#include <stdexcept>
#include <utility>

#include "app/pools/PoolableObjectsManager.h"
#include "platform/engine/Scene.h"

namespace Tamsel::Utils {

// Hands out copies of templates and takes them back, with a manager made on demand. A request goes
// from the template through EnsureManager to the manager's pool for it. A return follows the
// copy's own pool pointer, which also decides whether TryRepoolObject pools the object or destroys
// it. On destruction an object leaves both sides: the pool that made it and the manager's entry
// under its address.
PoolableObject::~PoolableObject() {
  if (pool) pool->Forget(this);
  // The manager may already be gone here, so none is created for the occasion. An object that
  // never served as a template has no entry, and ForgetTemplate then returns at once.
  if (PoolableObjectsManager* manager = PoolableObjectsManager::Instance())
    manager->ForgetTemplate(*this);
}

PoolableObjectsManager& PoolableObject::EnsureManager(Engine::Scene& scene) {
  if (PoolableObjectsManager* manager = PoolableObjectsManager::Instance()) return *manager;
  // One made before the scene woke it is not registered yet.
  if (auto* manager = scene.FindObjectOfType<PoolableObjectsManager>(true)) return *manager;
  Engine::GameObject& object = scene.CreateGameObject("PoolableObjectsManager_Default");
  return object.AddComponent<PoolableObjectsManager>();
}

void PoolableObject::Repool(bool setParentOfPoolManager) {
  PoolableObjectsManager& manager = EnsureManager(scene());
  if (!pool) {
    throw std::logic_error("Repool: '" + gameObject().name + "' was not handed out by a pool");
  }
  if (setParentOfPoolManager) transform().SetParent(&manager.transform(), false);
  // A throw from here, as for a copy that is free already, leaves OnRepoolCallback set and not
  // run.
  manager.ReturnPoolable(*this);
  // Cleared before it runs, so the callback may set the next one.
  if (std::function<void()> callback = std::exchange(OnRepoolCallback, nullptr)) callback();
}

void PoolableObject::TryRepoolObject(Engine::GameObject& object) {
  EnsureManager(object.scene());
  PoolableObject* poolable = object.GetComponent<PoolableObject>();
  // Templates and plain copies carry the component too but have no pool, so they take the destroy
  // branch.
  if (poolable && poolable->pool) {
    poolable->Repool(true);
  } else {
    object.scene().Destroy(object);
  }
}

Engine::GameObject& PoolableObject::TryGetPooledObject(const Engine::GameObject& templateObject) {
  EnsureManager(templateObject.scene());
  if (PoolableObject* poolable = templateObject.GetComponent<PoolableObject>())
    return GetPooledObject(*poolable).gameObject();
  return templateObject.scene().Instantiate(templateObject);
}

PoolableObject& PoolableObject::GetPooledObject(PoolableObject& templateObject) {
  return EnsureManager(templateObject.scene()).GetPooledObject(templateObject);
}

}  // namespace Tamsel::Utils
