// IService: what every service of the registry shares, its step in the first scene's set-up.
#pragma once

namespace Engine {
class Scene;
}

namespace Tamsel {

class IService {
 public:
  virtual ~IService() = default;
  // Adds the service's own objects (its managers) to the first scene. The scene set-up calls it
  // once for every registered service, in the registry's order, before the application object is
  // made; the absent defaults add nothing.
  virtual void AddToScene(Engine::Scene& scene) { (void)scene; }
};

}  // namespace Tamsel
