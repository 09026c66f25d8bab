// ScreenManager: the back stack of screens and popups, navigation, input blocking and the back key.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/services/IAnalyticsService.h"
#include "platform/base/ServiceEvent.h"
#include "platform/diagnostics/TypeName.h"
#include "platform/engine/Component.h"

namespace Engine {
class Canvas;
class GraphicRaycaster;
class RectTransform;
}  // namespace Engine

namespace Tamsel {

class DialogBackgroundHandler;
class GUIScreen;

// One per scene. Shows one full screen at a time with popups over it; the back key walks the
// stack down. While a screen moves in or out it holds an input token, and every registered input
// receiver (the screens' and those under `contentNotOnScreens`) is off while any token is out.
class ScreenManager : public Engine::Component {
 public:
  // One displayed or stacked screen; immutable.
  struct ScreenInfo {
    ScreenInfo(GUIScreen* screen_, std::any parameter_, bool isPopup_)
        : screen(screen_), parameter(std::move(parameter_)), isPopup(isPopup_) {}
    GUIScreen* const screen;
    const std::any parameter;  // given to the screen's OnAppearing
    const bool isPopup;
    std::string ToString() const;
  };

  // A handle with identity; compared by address.
  struct InputDisabledToken {
    // Cleared just before a timed token releases itself; nothing else reads it.
    bool WarnOnError = true;
  };
  using Token = std::shared_ptr<InputDisabledToken>;

  // previousScreen (nullptr for the first screen), newScreen.
  using ScreenChangeEvent = Tamsel::ServiceEvent<GUIScreen*, GUIScreen*>;

  static ScreenManager* current;

  GUIScreen* mainScreen = nullptr;
  DialogBackgroundHandler* dialogBackgroundHandler = nullptr;
  bool escapeKeyNavigatesBack = true;
  std::vector<Engine::RectTransform*> contentNotOnScreens;
  // Receives "sm_screen_view" for every screen displayed.
  std::shared_ptr<IAnalyticsService> analytics = std::make_shared<NoAnalyticsService>();

  ScreenChangeEvent ScreenWillChange;
  ScreenChangeEvent ScreenDidChange;

  ScreenManager() = default;
  ScreenManager(const ScreenManager&) = delete;

  GUIScreen* displayedScreen() const;
  int BackstackSize() const { return static_cast<int>(_backstack.size()); }
  bool IsUIInputEnabled() const { return _inputDisabledTokens.empty(); }
  const std::vector<ScreenInfo>& backstack() const { return _backstack; }  // bottom first

  void GoToScreen(GUIScreen* screen, std::any parameter = {});
  template <class T>
  void GoToScreen(std::any parameter = {});
  void ShowPopup(GUIScreen* popup, std::any parameter = {});
  template <class T>
  void ShowPopup(std::any parameter = {});
  template <class T>
  T* GetScreen() const;
  template <class T>
  bool IsScreenVisible() const;

  void NavigateBack();

  Token PushDisabledUIInput();
  Token PushDisabledUIInput(float timeout);
  void PopDisabledUIInput(const Token& token);
  void ForceRestoreUIInput();

  // Registers every screen of the scene not yet known, inactive ones included.
  void CheckScreensInScene();
  // Deactivates the canvas's object when none of its direct children is active.
  static void DisableCanvasIfNotActive(Engine::Canvas& canvas);
  void PrintBackstack() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Display(ScreenInfo info, const std::optional<ScreenInfo>& origin);
  void RegisterRaycaster(Engine::GraphicRaycaster* raycaster);
  void UpdateInputState();
  void LogMissing(const char* what, const std::string& typeName) const;

  std::vector<ScreenInfo> _backstack;  // top at the back
  std::optional<ScreenInfo> _currentScreenInfo;
  std::vector<GUIScreen*> _screens;
  std::vector<Engine::GraphicRaycaster*> _graphicRaycasters;
  std::vector<Token> _inputDisabledTokens;
  bool _isInTransition = false;
};

std::string ScreenTypeName(const GUIScreen& screen);

template <class T>
T* ScreenManager::GetScreen() const {
  for (GUIScreen* screen : _screens) {
    if (T* typed = dynamic_cast<T*>(screen)) return typed;
  }
  return nullptr;
}

template <class T>
void ScreenManager::GoToScreen(std::any parameter) {
  if (T* screen = GetScreen<T>()) return GoToScreen(screen, std::move(parameter));
  LogMissing("Can't find screen of type ", FullTypeName(typeid(T)));
}

template <class T>
void ScreenManager::ShowPopup(std::any parameter) {
  if (T* screen = GetScreen<T>()) return ShowPopup(screen, std::move(parameter));
  LogMissing("Can't find popup of type ", FullTypeName(typeid(T)));
}

template <class T>
bool ScreenManager::IsScreenVisible() const {
  if (dynamic_cast<T*>(displayedScreen())) return true;
  for (auto it = _backstack.rbegin(); it != _backstack.rend(); ++it) {
    if (dynamic_cast<T*>(it->screen)) return true;
    if (!it->isPopup) return false;
  }
  return false;
}

}  // namespace Tamsel
