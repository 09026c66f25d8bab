// The consent binder's state changes.
#include "services/consent/CMPBinder.h"

#include "platform/diagnostics/CrashReporter.h"

namespace Tamsel {

// Stores the consent state and raises the change event only when the value really differs.
void CMPBinder::SetAskedConsentState(AskedConsentState state) {
  if (state == _state) return;
  _state = state;
  CrashReporter::TryOrReport([this] { _askedConsentStateChanged.Raise(); });
}

void CMPBinder::FailUnlessSettled() {
  // A repeated failure passes this test, but the equality check in SetAskedConsentState keeps it
  // from raising a second event.
  if (_state == AskedConsentState::NotRequired || _state == AskedConsentState::Asked) return;
  SetAskedConsentState(AskedConsentState::AskFailed);
}

}  // namespace Tamsel
