// The single-instance registry of poolable templates and their pools.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "app/pools/AutoComponentTemplatePool.h"
#include "app/pools/PoolableObject.h"
#include "platform/engine/AwakeSingleton.h"

namespace Tamsel::Utils {

// One pool per template, made on first use (or at the start step for `preloadedPoolables`).
// Copies live under the manager's object while free.
class PoolableObjectsManager : public AwakeSingleton<PoolableObjectsManager> {
 public:
  using TemplatePool = AutoComponentTemplatePool<PoolableObject>;

  // Templates whose pools are made at the start step.
  std::vector<PoolableObject*> preloadedPoolables;

  PoolableObjectsManager() = default;
  // A copy takes the list of templates, not the pools.
  PoolableObjectsManager(const PoolableObjectsManager& other)
      : AwakeSingleton(other), preloadedPoolables(other.preloadedPoolables) {}
  // Copies still alive forget their pool: they can no longer be given back.
  ~PoolableObjectsManager() override;

  // A copy of `templateObject` from its pool (made if needed), activated, its `pool` set.
  PoolableObject& GetPooledObject(PoolableObject& templateObject);
  // Gives `poolable` back to the pool that handed it out.
  void ReturnPoolable(PoolableObject& poolable);

  // The pool of `templateObject`, or null when it has none yet.
  TemplatePool* FindPool(const PoolableObject& templateObject) const;
  int poolCount() const { return static_cast<int>(_pools.size()); }

 protected:
  void Start() override;

 private:
  friend class PoolableObject;

  TemplatePool& EnsurePool(PoolableObject& templateObject);
  // A destroyed template takes its pool along; its copies keep running but are no longer pooled.
  void ForgetTemplate(const PoolableObject& templateObject);
  static void Detach(TemplatePool& pool);

  std::unordered_map<const PoolableObject*, std::unique_ptr<TemplatePool>> _pools;
};

}  // namespace Tamsel::Utils
