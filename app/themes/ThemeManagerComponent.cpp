// The library theme manager's registration, on-demand creation and data load.
#include "app/themes/ThemeManagerComponent.h"

#include <string>

#include "app/themes/ThemesDataReader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/system/Resources.h"

namespace Tamsel::Themes {

ThemeManager::~ThemeManager() {
  if (_current == this) _current = nullptr;
}

ThemeManager* ThemeManager::current() {
  return _current;
}

ThemeManager* ThemeManager::current(Engine::Scene& scene) {
  if (_current || _applicationIsQuitting) return _current;
  if (ThemeManager* found = scene.FindObjectOfType<ThemeManager>(true)) return found;
  Engine::GameObject& object = scene.CreateGameObject(std::string(ObjectName));
  ThemeManager& manager = object.AddComponent<ThemeManager>();
  // On a scene that is not running yet the creation step comes with the scene's first frame;
  // register now so that a second request does not make another one.
  if (!_current) _current = &manager;
  return &manager;
}

void ThemeManager::Awake() {
  _current = this;
  if (_loaded) return;
  _loaded = true;
  const auto bytes = Engine::Resources::LoadBytes(ThemesData::ResourceName);
  _selector.Load(ThemesDataReader::ReadResource(bytes ? &*bytes : nullptr));
}

void ThemeManager::OnApplicationQuit() {
  _applicationIsQuitting = true;
}

void ThemeManager::OnDestroy() {
  if (_current == this) _current = nullptr;
}

}  // namespace Tamsel::Themes
