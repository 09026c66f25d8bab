// AppServices: the absent defaults for empty slots and the services' scene step.
#include "app/services/AppServices.h"

namespace Tamsel {

void AppServices::FillEmptySlots() {
  VisitSlots(*this, [](auto& slot, auto defaultType) {
    using Default = typename decltype(defaultType)::type;
    if (!slot) slot = std::make_shared<Default>();
  });
  if (!slots) slots = std::make_shared<ServiceSlots>();
}

std::vector<IService*> AppServices::All() const {
  std::vector<IService*> all;
  VisitSlots(*this, [&all](const auto& slot, auto) { all.push_back(slot.get()); });
  return all;
}

void AppServices::AddToScene(Engine::Scene& scene) const {
  for (IService* service : All())
    if (service) service->AddToScene(scene);
}

}  // namespace Tamsel
