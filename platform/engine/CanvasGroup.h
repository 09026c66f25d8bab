// Transparency groups: opacity, interactivity and pointer blocking for an interface subtree.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Tracked.h"

namespace Engine {

class GameObject;

// Applies to its object and everything below it. Alpha multiplies with the groups above;
// interactable and blocksRaycasts are and-ed with them, unless ignoreParentGroups is set.
// A group whose component is disabled has no effect.
class CanvasGroup : public Component {
 public:
  Tracked<float> alpha = 1;
  Tracked<bool> interactable = true;
  Tracked<bool> blocksRaycasts = true;
  Tracked<bool> ignoreParentGroups = false;
};

// Whether the groups at and above `object` let its controls be used.
bool GroupsAllowInteraction(const GameObject& object);
// Combined opacity of the groups at and above `object`.
float GroupsAlpha(const GameObject& object);

}  // namespace Engine
