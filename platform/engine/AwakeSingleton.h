// The base of single-instance managers: the newest instance registers itself when it is created.
#pragma once

#include <memory>
#include <string>

#include "platform/diagnostics/TSLogger.h"
#include "platform/diagnostics/TypeName.h"
#include "platform/engine/Component.h"

namespace Tamsel {

// An empty base, so managers can be found as singletons without knowing their type.
class BaseSingleton : public Engine::Component {
 protected:
  BaseSingleton() = default;
  BaseSingleton(const BaseSingleton&) = default;
};

// Registration happens in the creation step and is undone in the destruction step; both are
// fixed here and call the hooks OnSingletonAwake / OnSingletonDestroy afterwards, so a derived
// manager cannot skip the registration.
template <class T>
class AwakeSingleton : public BaseSingleton {
 public:
  static T* Instance() { return _instance; }
  static bool InstanceExists() { return _instance != nullptr; }

 protected:
  AwakeSingleton() = default;
  AwakeSingleton(const AwakeSingleton&) = default;

  const TSLogger& Logger() const {
    static std::shared_ptr<TSLogger> logger = TSLogger::Create<T>();
    return *logger;
  }

  virtual void OnSingletonAwake() {}
  virtual void OnSingletonDestroy() {}

  void Awake() final {
    if (_instance) Logger().LogError("Singleton (" + SimpleTypeName(typeid(T)) + ") is not unique");
    _instance = static_cast<T*>(this);
    OnSingletonAwake();
  }

  // Clears the registration even when a newer instance holds it.
  void OnDestroy() final {
    _instance = nullptr;
    OnSingletonDestroy();
  }

 private:
  static inline T* _instance = nullptr;
};

}  // namespace Tamsel
