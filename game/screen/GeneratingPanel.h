// GeneratingPanel: the panel shown while a puzzle is built, with its turning spinner.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

namespace Engine {
class Transform;
}

// The spinner turns while the panel is active and stops with it.
class GeneratingPanel : public Engine::Component {
 public:
  Engine::Transform* spinner = nullptr;
  float secondsPerTurn = 1.2f;

  GeneratingPanel() = default;
  GeneratingPanel(const GeneratingPanel& other)
      : Engine::Component(other), spinner(other.spinner), secondsPerTurn(other.secondsPerTurn) {}

  bool spinning() const { return _spin.IsPlaying(); }
  // Shows and turns the spinner, or hides it (nothing is being built: a message stands alone).
  void SetSpinnerShown(bool shown);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::Tween _spin;
};
