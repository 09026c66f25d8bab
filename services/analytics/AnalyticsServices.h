// The analytics hooks for the application object's start-up.
#pragma once

#include "app/startup/AppServices.h"

namespace Tamsel {

// Hooks over AnalyticsManager: whether a manager exists, installing a new
// FirebaseAnalyticsNetwork on it, and logging an event by name.
AppServices::Analytics AnalyticsServices();

}  // namespace Tamsel
