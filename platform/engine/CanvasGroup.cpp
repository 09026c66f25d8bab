// Transparency groups: combined opacity and interactivity up the hierarchy.
#include "platform/engine/CanvasGroup.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace Engine {

bool GroupsAllowInteraction(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    bool stop = false;
    for (const CanvasGroup* g : o->layoutRoles().canvasGroups) {
      if (!g->enabled()) continue;
      if (!g->interactable) return false;
      // Only remembered here, so the remaining groups on the same object still count; the walk
      // stops after them.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return true;
}

float GroupsAlpha(const GameObject& object) {
  float alpha = 1;
  for (const GameObject* o = &object; o; o = o->parent()) {
    bool stop = false;
    for (const CanvasGroup* g : o->layoutRoles().canvasGroups) {
      if (!g->enabled()) continue;
      // Each factor is clamped before multiplying, so an alpha of 1.5 counts as 1 and cannot make
      // up for a faint parent; two groups at 0.5 give 0.25.
      alpha *= std::clamp(g->alpha.get(), 0.0f, 1.0f);
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return alpha;
}

}  // namespace Engine
