// CMPBinder: the consent platform's adapter as the ads manager reads it: the asked-consent state.
#pragma once

#include <string_view>

#include "platform/base/ServiceEvent.h"

namespace Tamsel {

enum class AskedConsentState { NotAsked = 0, NotRequired = 1, Asked = 2, AskFailed = 3 };

std::string_view ToString(AskedConsentState state);

// One binder per run, registered in the CMPBinder slot of the registry (ServiceSlots) at start-up
// and initialized by the ads manager. Main thread only.
class CMPBinder {
 public:
  virtual ~CMPBinder() = default;

  // Raised after the state changed.
  ServiceEvent<>& AskedConsentStateChanged() { return _askedConsentStateChanged; }
  AskedConsentState GetAskedConsentState() const { return _state; }
  // Whether the binder is a certified consent platform.
  virtual bool IsCertified() const = 0;
  // Starts the consent flow.
  virtual void Initialize() = 0;

 protected:
  // An equal value does nothing; a new one is stored, logged, and the event raised, its errors
  // reported.
  void SetAskedConsentState(AskedConsentState state);
  // AskFailed unless the flow is already settled (NotRequired or Asked stay).
  void FailUnlessSettled();

 private:
  AskedConsentState _state = AskedConsentState::NotAsked;
  ServiceEvent<> _askedConsentStateChanged;
};

}  // namespace Tamsel
