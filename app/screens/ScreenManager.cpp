// ScreenManager: display of records, the back stack, input tokens and the back key.
#include "app/screens/ScreenManager.h"

#include <algorithm>
#include <sstream>

#include "app/screens/DialogBackgroundHandler.h"
#include "app/screens/GUIScreen.h"
#include "app/startup/NativeUtils.h"
#include "platform/Log.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"

namespace Tamsel {

ScreenManager* ScreenManager::current = nullptr;

std::string ScreenTypeName(const GUIScreen& screen) {
  // typeid of a polymorphic reference yields the subclass, not GUIScreen.
  return FullTypeName(typeid(screen));
}

std::string ScreenManager::ScreenInfo::ToString() const {
  std::ostringstream out;
  out << "ScreenInfo(screen: " << (screen ? ScreenTypeName(*screen) : "null")
      << ", isPopup: " << (isPopup ? "true" : "false")
      << ", parameter: " << (parameter.has_value() ? parameter.type().name() : "none") << ")";
  return out.str();
}

GUIScreen* ScreenManager::displayedScreen() const {
  return _currentScreenInfo ? _currentScreenInfo->screen : nullptr;
}

void ScreenManager::Awake() {
  current = this;
  _backstack.clear();
  _currentScreenInfo.reset();
  _screens.clear();
  _graphicRaycasters.clear();
  _inputDisabledTokens.clear();
  // Content outside the screens is registered too, so that disabling input also reaches it.
  for (Engine::RectTransform* content : contentNotOnScreens) {
    if (!content) continue;
    for (auto* raycaster :
         content->gameObject().GetComponentsInChildren<Engine::GraphicRaycaster>(true))
      RegisterRaycaster(raycaster);
  }
  CheckScreensInScene();
  if (dialogBackgroundHandler) {
    Engine::GameObject& object = dialogBackgroundHandler->gameObject();
    // Switching the backdrop on and off again lets its creation step run now and leaves it hidden
    // until a popup needs it.
    object.SetActive(true);
    object.SetActive(false);
  }
}

void ScreenManager::Start() {
  GoToScreen(mainScreen);
}

void ScreenManager::Update() {
  // The key is ignored while any input token is held, as during a screen's transition.
  if (escapeKeyNavigatesBack && IsUIInputEnabled() &&
      Engine::Input::GetKeyDown(Engine::KeyCode::Escape))
    NavigateBack();
}

void ScreenManager::OnDestroy() {
  // A newer manager may have taken over already; its pointer must survive this one's destruction.
  if (current == this) current = nullptr;
}

void ScreenManager::CheckScreensInScene() {
  for (GUIScreen* screen : scene().FindObjectsOfType<GUIScreen>(true)) {
    // Known screens are skipped, so a repeated call handles only newly added ones.
    if (std::find(_screens.begin(), _screens.end(), screen) != _screens.end()) continue;
    _screens.push_back(screen);
    Engine::Canvas* canvas = screen->parentCanvas();
    // The canvas goes on first, since a screen under an inactive canvas would not become active
    // and its creation step would not run. Both end up inactive; Display switches the canvas on
    // again.
    if (canvas) canvas->gameObject().SetActive(true);
    screen->gameObject().SetActive(true);
    screen->gameObject().SetActive(false);
    if (canvas) canvas->gameObject().SetActive(false);
    RegisterRaycaster(screen->graphicRaycaster());
  }
}

void ScreenManager::RegisterRaycaster(Engine::GraphicRaycaster* raycaster) {
  if (raycaster && std::find(_graphicRaycasters.begin(), _graphicRaycasters.end(), raycaster) ==
                       _graphicRaycasters.end())
    _graphicRaycasters.push_back(raycaster);
}

void ScreenManager::GoToScreen(GUIScreen* screen, std::any parameter) {
  if (!screen || screen == displayedScreen()) return;
  Display(ScreenInfo(screen, std::move(parameter), false), std::nullopt);
}

void ScreenManager::ShowPopup(GUIScreen* popup, std::any parameter) {
  if (!popup) return;
  Display(ScreenInfo(popup, std::move(parameter), true), std::nullopt);
}

void ScreenManager::NavigateBack() {
  // The stack holds what lies beneath the displayed screen, not that screen itself, so an empty
  // stack means there is nowhere to go back to inside the app.
  if (_backstack.empty()) {
    NativeUtils::MoveTaskToBack();
    return;
  }
  // The entry must leave the stack before Display, which refuses a screen that is still stacked.
  ScreenInfo top = _backstack.back();
  _backstack.pop_back();
  Display(std::move(top), _currentScreenInfo);
}

void ScreenManager::LogMissing(const char* what, const std::string& typeName) const {
  Engine::Log::Error(what + typeName);
}

// An origin marks a step back: nothing is pushed and the screen is told it came from the back
// stack. NavigateBack passes _currentScreenInfo itself, so origin must not be read after the reset
// further down.
void ScreenManager::Display(ScreenInfo info, const std::optional<ScreenInfo>& origin) {
  GUIScreen* screen = info.screen;
  // Hooks and event listeners run inside this method; a display they request before the flag is
  // cleared is refused here.
  if (_isInTransition) {
    Engine::Log::Error("Cannot display screen " + ScreenTypeName(*screen) +
                       " (already transitioning to another screen)");
    return;
  }
  // One popup replaces another by closing it first. With popup A over a stacked Home, showing B
  // pops Home and hides A, then stacks Home again beneath B. This comes before the duplicate check
  // because it changes both the stack and the displayed screen.
  if (info.isPopup && _currentScreenInfo && _currentScreenInfo->isPopup) NavigateBack();
  const bool stacked = std::any_of(_backstack.begin(), _backstack.end(),
                                   [screen](const ScreenInfo& i) { return i.screen == screen; });
  if (screen == displayedScreen() || stacked) {
    Engine::Log::Error("Cannot display screen " + ScreenTypeName(*screen) +
                       " (already in backstack)");
    return;
  }
  _isInTransition = true;
  GUIScreen* previous = displayedScreen();
  ScreenWillChange.Raise(previous, screen);
  // A popup leaves the screen beneath it shown; only a full screen, or the step back from a popup,
  // hides the previous one.
  if (_currentScreenInfo && !info.isPopup) previous->Hide();
  if (!origin && _currentScreenInfo && !previous->ScreenIgnoresBackStack())
    _backstack.push_back(*_currentScreenInfo);
  if (Engine::Canvas* canvas = screen->parentCanvas()) canvas->gameObject().SetActive(true);
  // The screen under a closing popup was not hidden when the popup opened, so it is not shown a
  // second time.
  if (!(origin && origin->isPopup)) screen->Show(info.parameter, origin.has_value());
  if (dialogBackgroundHandler) {
    if (info.isPopup)
      dialogBackgroundHandler->Show();
    else
      dialogBackgroundHandler->Hide();
  }
  // Until here displayedScreen() still names the previous screen, also for ScreenWillChange
  // listeners and the show and hide hooks; ScreenDidChange listeners already see the new one.
  _currentScreenInfo.reset();
  _currentScreenInfo.emplace(std::move(info));
  ScreenDidChange.Raise(previous, screen);
  _isInTransition = false;
  // Runs after the flag is cleared, so this hook may display another screen. That nested display
  // then logs its view event before this one does.
  screen->FireOnTransitionCompleted();
  analytics->LogEvent("sm_screen_view", {{"screen_class", ScreenTypeName(*screen)}});
}

ScreenManager::Token ScreenManager::PushDisabledUIInput() {
  Token token = std::make_shared<InputDisabledToken>();
  // Tokens overlap freely: input returns once the last one is gone, in whatever order they are
  // popped.
  _inputDisabledTokens.push_back(token);
  UpdateInputState();
  return token;
}

ScreenManager::Token ScreenManager::PushDisabledUIInput(float timeout) {
  Token token = PushDisabledUIInput();
  // The callback shares ownership of the token. If the caller popped it before the timeout, the
  // later pop finds nothing to erase.
  Invoke(timeout, [this, token] {
    token->WarnOnError = false;
    PopDisabledUIInput(token);
  });
  return token;
}

void ScreenManager::PopDisabledUIInput(const Token& token) {
  if (!token) return;
  // Tokens compare by pointer, so popping one twice, or after a forced restore, removes nobody
  // else's block.
  std::erase(_inputDisabledTokens, token);
  UpdateInputState();
}

void ScreenManager::ForceRestoreUIInput() {
  _inputDisabledTokens.clear();
  UpdateInputState();
}

void ScreenManager::UpdateInputState() {
  const bool enabled = _inputDisabledTokens.empty();
  for (Engine::GraphicRaycaster* raycaster : _graphicRaycasters) raycaster->SetEnabled(enabled);
}

void ScreenManager::DisableCanvasIfNotActive(Engine::Canvas& canvas) {
  Engine::GameObject& object = canvas.gameObject();
  for (int i = 0; i < object.childCount(); ++i) {
    // One active direct child is enough to keep the canvas on for the others sharing it.
    if (object.GetChild(i).activeInHierarchy()) return;
  }
  object.SetActive(false);
}

void ScreenManager::PrintBackstack() const {
  std::string text = "Screen backstack (size: " + std::to_string(_backstack.size()) + "):\n";
  // Newest first: the top line is where the next step back leads.
  for (auto it = _backstack.rbegin(); it != _backstack.rend(); ++it) text += it->ToString() + "\n";
  Engine::Log::Info(text);
}

}  // namespace Tamsel
