// PoolableObjectsManager: one AutoComponentTemplatePool per template.
#include "app/pools/PoolableObjectsManager.h"

#include <stdexcept>
#include <utility>

namespace Tamsel::Utils {

// Keeps one pool per template, keyed by the template's address, and passes copies in and out of
// it. EnsurePool makes the pools, called from Start for the preloaded templates and from
// GetPooledObject for those first met later. Copies hold a plain pointer to their pool, so Detach
// clears it before a pool goes away, both here and in ForgetTemplate.
PoolableObjectsManager::~PoolableObjectsManager() {
  for (auto& entry : _pools) Detach(*entry.second);
}

void PoolableObjectsManager::Detach(TemplatePool& pool) {
  for (PoolableObject* item : pool.Items()) {
    if (item->pool == &pool) item->pool = nullptr;
  }
}

void PoolableObjectsManager::Start() {
  for (PoolableObject* templateObject : preloadedPoolables) {
    // Null entries are skipped, and a template listed twice finds its first pool again.
    if (templateObject) EnsurePool(*templateObject);
  }
}

PoolableObjectsManager::TemplatePool* PoolableObjectsManager::FindPool(
    const PoolableObject& templateObject) const {
  const auto found = _pools.find(&templateObject);
  return found == _pools.end() ? nullptr : found->second.get();
}

PoolableObjectsManager::TemplatePool& PoolableObjectsManager::EnsurePool(
    PoolableObject& templateObject) {
  if (TemplatePool* pool = FindPool(templateObject)) return *pool;
  // The pool starts without copies so that InitializeFunction is in place before Grow makes the
  // first ones; otherwise those would lack their parent and pool pointer.
  auto created = std::make_unique<TemplatePool>(templateObject, nullptr, nullptr, 0);
  TemplatePool* pool = created.get();
  // Every copy knows its pool from the start, so a free copy that is destroyed leaves it.
  pool->InitializeFunction = [this, pool](PoolableObject*& copy) {
    copy->transform().SetParent(&transform(), false);
    copy->pool = pool;
  };
  // Moving the unique_ptr does not move the pool itself, so the address held in `pool`, by the
  // function above and by the copies stays valid.
  _pools.emplace(&templateObject, std::move(created));
  try {
    pool->Grow(templateObject.initialCapacity);
  } catch (...) {
    // Takes the partly filled pool out again, so the next request starts afresh instead of finding
    // it.
    ForgetTemplate(templateObject);
    throw;
  }
  return *pool;
}

PoolableObject& PoolableObjectsManager::GetPooledObject(PoolableObject& templateObject) {
  TemplatePool& pool = EnsurePool(templateObject);
  PoolableObject* item = pool.GetPooledItem();
  item->pool = &pool;
  return *item;
}

void PoolableObjectsManager::ReturnPoolable(PoolableObject& poolable) {
  if (!poolable.pool) {
    throw std::logic_error("ReturnPoolable: '" + poolable.gameObject().name +
                           "' was not handed out by a pool");
  }
  poolable.pool->Return(&poolable);
}

void PoolableObjectsManager::ForgetTemplate(const PoolableObject& templateObject) {
  const auto found = _pools.find(&templateObject);
  if (found == _pools.end()) return;
  // Must come before the erase, which destroys the pool whose item list Detach walks.
  Detach(*found->second);
  _pools.erase(found);
}

}  // namespace Tamsel::Utils
