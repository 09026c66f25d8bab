// The dependency status names and the process-wide SDK instance.
#include "services/analytics/FirebaseSdk.h"

#include "services/analytics/SimulatedSdk.h"

namespace Tamsel::Firebase {

// Names dependency statuses and holds the one SDK object of the process in a function-local
// static, created on first use.
std::string_view ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::Disabled:
      return "Disabled";
    case DependencyStatus::MissingComponents:
      return "MissingComponents";
    case DependencyStatus::CheckFailed:
      return "CheckFailed";
  }
  // Reached only by a value outside the enumerators, which then reads as a failed check.
  return "CheckFailed";
}

namespace {

std::shared_ptr<ISdk>& Installed() {
  static std::shared_ptr<ISdk> sdk;
  return sdk;
}

}  // namespace

ISdk& Sdk() {
  std::shared_ptr<ISdk>& sdk = Installed();
  if (!sdk) sdk = std::make_shared<SimulatedSdk>();
  return *sdk;
}

void SetSdk(std::shared_ptr<ISdk> sdk) {
  // Drops this slot's ownership of the previous SDK, so a reference taken earlier from Sdk() must
  // not be used afterwards.
  Installed() = std::move(sdk);
}

}  // namespace Tamsel::Firebase
