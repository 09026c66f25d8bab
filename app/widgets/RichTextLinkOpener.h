// RichTextLinkOpener: opens the link of a rich-text label that the player clicks.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/UIEvents.h"

namespace Tamsel {

// On the label's object. A click over a `<link="URL">` part opens URL through the application's
// URL opening, which allows only the schemes and forms it trusts; pointer down and up do nothing.
class RichTextLinkOpener : public Engine::Component,
                           public Engine::IPointerDownHandler,
                           public Engine::IPointerUpHandler,
                           public Engine::IPointerClickHandler {
 public:
  void OnPointerDown(Engine::PointerEventData&) override {}
  void OnPointerUp(Engine::PointerEventData&) override {}
  void OnPointerClick(Engine::PointerEventData& data) override;
};

}  // namespace Tamsel
