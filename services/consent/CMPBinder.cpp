// The consent binder's state changes.
#include "services/consent/CMPBinder.h"

#include <memory>
#include <string>

#include "platform/diagnostics/CrashReporter.h"
#include "platform/diagnostics/TSLogger.h"

namespace Tamsel {

// Holds the asked-consent state and announces its changes. FailUnlessSettled goes through
// SetAskedConsentState like other changes, so a failure is logged and raised the same way, and
// repeating it has no effect.
std::string_view ToString(AskedConsentState state) {
  switch (state) {
    case AskedConsentState::NotAsked:
      return "NotAsked";
    case AskedConsentState::NotRequired:
      return "NotRequired";
    case AskedConsentState::Asked:
      return "Asked";
    case AskedConsentState::AskFailed:
      return "AskFailed";
  }
  return "Unknown";
}

void CMPBinder::SetAskedConsentState(AskedConsentState state) {
  if (state == _state) return;
  static const std::shared_ptr<TSLogger> logger = TSLogger::Create<CMPBinder>();
  logger->Log("Consent state " + std::string(ToString(_state)) + " -> " +
              std::string(ToString(state)));
  // Stored before the event is raised, so a handler reading GetAskedConsentState sees the new
  // value, and one setting that same state again stops at the equality check.
  _state = state;
  CrashReporter::TryOrReport([this] { _askedConsentStateChanged.Raise(); });
}

void CMPBinder::FailUnlessSettled() {
  if (_state == AskedConsentState::NotRequired || _state == AskedConsentState::Asked) return;
  SetAskedConsentState(AskedConsentState::AskFailed);
}

}  // namespace Tamsel
