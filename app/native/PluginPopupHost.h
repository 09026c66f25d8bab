// PluginPopupHost: draws the stand-in plug-in's dialogs on a canvas and answers on a worker thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/native/NativePlugin.h"
#include "platform/engine/AwakeSingleton.h"

namespace Engine {
class GameObject;
}

namespace Tamsel::NativePlugin {

// Dialog layout: a long title wraps above the message; buttons are sized to their labels.
// Where a dialog's button goes in the panel's button room: from its top-left, and how wide.
struct ButtonPlace {
  float x = 0, y = 0;
  float width = 0;
  bool operator==(const ButtonPlace&) const = default;
};
// The buttons of labels this wide (canvas units) in a room `width` wide: one row of equal
// buttons when every label fits such a share; else one row of buttons each as wide as its label
// needs, the spare room shared; else one full-width button under the other.
std::vector<ButtonPlace> PlaceButtons(const std::vector<float>& labelWidths, float width);

// One per scene; DialogUtils::showPopup shows its dialogs here. A dialog is a canvas over the
// whole game (sorted above every other canvas) that dims and blocks what lies under it, with a
// panel holding the title, the message and a row of up to three buttons. Pressing a button
// closes the dialog and reports onActionClicked with its title; the back key (taken from
// everything else in that frame) closes the newest dialog and reports onDismiss. The answer is
// given on a thread of its own, as the device's plug-in does, after the dialog has left the scene.
class PluginPopupHost : public AwakeSingleton<PluginPopupHost> {
 public:
  static constexpr int SortingOrder = 30000;

  PluginPopupHost() = default;
  PluginPopupHost(const PluginPopupHost& other) : AwakeSingleton(other) {}
  ~PluginPopupHost() override;

  void Show(const std::string& title, const std::string& message, std::vector<PopupButton> buttons,
            std::shared_ptr<ShowPopupCallbacks> callbacks);

  int openCount() const { return static_cast<int>(_dialogs.size()); }
  // The back key closed a dialog in this frame: it was for that dialog and nothing else.
  bool tookBackKeyThisFrame() const;
  // The newest dialog's object (tests press its buttons), or null.
  Engine::GameObject* topDialog() const;
  // Waits for every answer thread that was started (tests; the scene's end does it too).
  void JoinAnswerThreads();

 protected:
  void Update() override;
  void OnSingletonDestroy() override;

 private:
  struct Dialog {
    Engine::GameObject* root = nullptr;
    std::vector<PopupButton> buttons;
    std::shared_ptr<ShowPopupCallbacks> callbacks;
  };
  struct AnswerThread {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };

  Engine::GameObject& Build(const std::string& title, const std::string& message,
                            const std::vector<PopupButton>& buttons, int order);
  // Closes `root`'s dialog and answers: the button's title, or a dismissal for index -1.
  void Answer(Engine::GameObject* root, int buttonIndex);
  void ReapFinishedThreads();

  std::vector<Dialog> _dialogs;  // oldest first
  std::vector<AnswerThread> _threads;
  std::int64_t _backKeyFrame = -1;
};

}  // namespace Tamsel::NativePlugin
