// The usage record's hooks for the application object's start-up.
#pragma once

#include "app/startup/AppServices.h"

namespace Tamsel {

// Hooks over TSLData: adding the record to the application's object, the version check, the
// first-launch date, the AdNetworkBinderFactory slot and the LocalizationSource slot's language.
// The hooks that use the record raise std::logic_error when it has not been added.
AppServices::UsageData UsageDataServices();

}  // namespace Tamsel
