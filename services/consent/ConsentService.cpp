// The consent seam's implementation: the binder slot and the scene's privacy manager.
#include "services/consent/ConsentService.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "services/consent/GoogleCMPBinder.h"
#include "services/consent/QXPrivacyManager.h"

namespace Tamsel {

// Wires the consent parts together: the SDK object and the frame scheduler live as long as the
// service and are shared with the binder that Create puts into the slots. AddToScene supplies the
// scheduler's host; until that host is awake, delayed actions are refused. Null slots are replaced
// by new ones, so Create can use them unchecked.
ConsentService::ConsentService(Consent::ConsentSdkSettings sdkSettings,
                               std::shared_ptr<ServiceSlots> slots)
    : _sdk(Consent::ConsentSdk::Create(std::move(sdkSettings))),
      _slots(slots ? std::move(slots) : std::make_shared<ServiceSlots>()) {}

void ConsentService::AddToScene(Engine::Scene& scene) {
  scene.CreateGameObject("QXPrivacyManager").AddComponent<QXPrivacyManager>();
  scene.CreateGameObject("CMPTimers").AddComponent<Consent::FrameSchedulerHost>(_scheduler);
}

void ConsentService::Create(CMPProvider provider) {
  // Checked before the slot is touched, so a refused provider leaves an earlier binder in place.
  if (provider != CMPProvider::Google)
    throw std::invalid_argument("No consent binder for " + std::string(ToString(provider)));
  // A repeated call replaces the binder in the slot with a new one over the same SDK and
  // scheduler.
  _slots->CMPBinder = std::make_shared<GoogleCMPBinder>(_sdk, _scheduler);
}

}  // namespace Tamsel
