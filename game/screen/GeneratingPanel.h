// GeneratingPanel: the panel shown while a puzzle is built, with its turning spinner.
#pragma once

#include "platform/engine/Component.h"

class AutoRotateImage;

// The spinner (an AutoRotateImage) turns while it and the panel are active.
class GeneratingPanel : public Engine::Component {
 public:
  AutoRotateImage* spinner = nullptr;

  GeneratingPanel() = default;
  GeneratingPanel(const GeneratingPanel& other)
      : Engine::Component(other), spinner(other.spinner) {}

  bool spinning() const;
  // Shows and turns the spinner, or hides it (nothing is being built: a message stands alone).
  void SetSpinnerShown(bool shown);
};
