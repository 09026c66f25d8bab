// RichTextLinkOpener: the link under the pointer and its opening.
#include "app/widgets/RichTextLinkOpener.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/system/Application.h"

namespace Tamsel {

// Turns a click into an opened link: the pointer's screen position is converted to the label's
// local space, the label is asked for the link there, and a non-empty answer goes to the
// application.
void RichTextLinkOpener::OnPointerClick(Engine::PointerEventData& data) {
  const auto* label = gameObject().GetComponent<Engine::Text>();
  const auto* rect = gameObject().GetComponent<Engine::RectTransform>();
  Engine::Vector2 local;
  // The null checks must stay first, because the conversion dereferences rect.
  if (!label || !rect || !Engine::ScreenPointToLocalPointInRectangle(*rect, data.position, local))
    return;
  const std::string link = label->FindLinkAt(local);
  if (!link.empty()) Engine::Application::OpenURL(link);
}

}  // namespace Tamsel
