// GeneratingPanel: the spinner shown or hidden; its turn plays while it is active.
#include "game/screen/GeneratingPanel.h"

#include "game/grid/AutoRotateImage.h"
#include "platform/engine/GameObject.h"

bool GeneratingPanel::spinning() const {
  return spinner && spinner->isActiveAndEnabled() && spinner->rotation().IsPlaying();
}

void GeneratingPanel::SetSpinnerShown(bool shown) {
  if (spinner) spinner->gameObject().SetActive(shown);
}
