// The consent flow: status read, information update, form load and show, and the silence timers.
#include "services/consent/GoogleCMPBinder.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/diagnostics/CrashReporter.h"
#include "services/usage/TSLData.h"

namespace Tamsel {

using Consent::ConsentStatus;
using Consent::FormError;

// Drives the consent flow from status read to information update, form load and form display, and
// reports progress through the base class state. Each SDK answer starts the next step, while a
// timer beside the update and each load fails the flow if no answer comes. Timers are not
// cancelled; they check a flag or a counter when they fire. The object must be owned by a
// shared_ptr, since its callbacks hold weak pointers to it.
GoogleCMPBinder::GoogleCMPBinder(std::shared_ptr<Consent::ConsentSdk> sdk,
                                 std::shared_ptr<Consent::FrameScheduler> scheduler)
    : _sdk(std::move(sdk)),
      _scheduler(std::move(scheduler)),
      _logger(TSLogger::Create("GoogleCMPBinder")) {}

void GoogleCMPBinder::LogError(const FormError& error) const {
  _logger->LogError(std::to_string(error.code) + ": " + error.message);
}

void GoogleCMPBinder::Schedule(float seconds, std::function<void()> action) {
  // Without a host the timeout is lost and only logged, so a silent SDK would then leave the state
  // unsettled.
  if (!_scheduler || !_scheduler->After(seconds, std::move(action)))
    _logger->LogError("No frame loop for the consent timers");
}

void GoogleCMPBinder::Initialize() {
  const Consent::ConsentRequestParameters request{.tagForUnderAgeOfConsent = false};
  try {
    switch (_sdk->GetConsentStatus()) {
      case ConsentStatus::NotRequired:
        SetAskedConsentState(AskedConsentState::NotRequired);
        break;
      case ConsentStatus::Obtained:
        SetAskedConsentState(AskedConsentState::Asked);
        break;
      default:
        // Does nothing on a new binder, but takes a repeated Initialize from AskFailed back to
        // NotAsked.
        SetAskedConsentState(AskedConsentState::NotAsked);
        break;
    }
  } catch (const std::exception& e) {
    // A failed status read does not end the flow; the update request below still goes out.
    _logger->LogError(e.what());
  }

  std::weak_ptr<GoogleCMPBinder> weak = weak_from_this();
  Schedule(ConsentInfoTimeoutSeconds, [weak] {
    // An answer after 3 s sets the flag, so the timer firing at 5 s changes nothing.
    if (auto self = weak.lock(); self && !self->_consentInfoUpdated) self->FailUnlessSettled();
  });

  try {
    _sdk->RequestConsentInfoUpdate(request, [weak](std::optional<FormError> error) {
      if (auto self = weak.lock()) self->OnConsentInfoUpdated(error);
    });
  } catch (const std::exception& e) {
    _logger->LogError(e.what());
    FailUnlessSettled();
  }
}

void GoogleCMPBinder::OnConsentInfoUpdated(const std::optional<FormError>& error) {
  // Set ahead of the error test, because a failed answer is still an answer and must silence the
  // timer.
  _consentInfoUpdated = true;
  if (error) {
    FailUnlessSettled();
    LogError(*error);
    return;
  }
  try {
    // An answer arriving after the timeout still counts: AskFailed can change to Asked or
    // NotRequired here.
    switch (_sdk->GetConsentStatus()) {
      case ConsentStatus::Obtained:
        SetAskedConsentState(AskedConsentState::Asked);
        break;
      case ConsentStatus::NotRequired:
        SetAskedConsentState(AskedConsentState::NotRequired);
        break;
      default:
        break;
    }
    // The form is loaded even when the status is already Obtained. Without a form, a status still
    // Required or Unknown has no way to settle and fails.
    if (_sdk->IsConsentFormAvailable())
      LoadForm();
    else
      FailUnlessSettled();
  } catch (const std::exception&) {
    CrashReporter::ReportAsNonFatal(std::current_exception());
    FailUnlessSettled();
  }
}

void GoogleCMPBinder::LoadForm() {
  // Identifies this load. If the counter is 0 now and the answer raises it to 1, the timer at 10 s
  // finds 1 instead of 0 and leaves the state alone.
  const std::int32_t counterAtLoad = _consentFormLoadCounter;
  _consentForm.reset();
  std::weak_ptr<GoogleCMPBinder> weak = weak_from_this();
  Schedule(FormLoadTimeoutSeconds, [weak, counterAtLoad] {
    if (auto self = weak.lock(); self && self->_consentFormLoadCounter == counterAtLoad)
      self->FailUnlessSettled();
  });
  try {
    _sdk->LoadConsentForm(
        [weak](std::shared_ptr<Consent::ConsentForm> form, std::optional<FormError> error) {
          if (auto self = weak.lock()) self->OnFormLoaded(std::move(form), error);
        });
  } catch (const std::exception& e) {
    // The state is not failed here: the counter has not moved, so the timer started above does it
    // after 10 s.
    _logger->LogError(e.what());
  }
}

void GoogleCMPBinder::OnFormLoaded(std::shared_ptr<Consent::ConsentForm> form,
                                   const std::optional<FormError>& error) {
  // Raised for errors too, so that any answer disarms the timer of its load.
  ++_consentFormLoadCounter;
  if (error || !form) {
    FailUnlessSettled();
    LogError(error.value_or(FormError{0, "No consent form"}));
    return;
  }
  _consentForm = std::move(form);
  ConsentStatus status = ConsentStatus::Unknown;
  try {
    status = _sdk->GetConsentStatus();
  } catch (const std::exception& e) {
    _logger->LogError(e.what());
  }
  // This also ends the cycle after a dismissal: once the status is Obtained, the reloaded form is
  // held without being shown.
  if (status != ConsentStatus::Required) {
    SetAskedConsentState(AskedConsentState::Asked);
    return;
  }
  std::weak_ptr<GoogleCMPBinder> weak = weak_from_this();
  _consentForm->Show([weak](std::optional<FormError> dismissError) {
    if (auto self = weak.lock()) self->OnFormDismissed(dismissError);
  });
}

void GoogleCMPBinder::OnFormDismissed(const std::optional<FormError>& error) {
  SetAskedConsentState(AskedConsentState::Asked);
  // An exception while counting is reported and does not prevent the reload below.
  CrashReporter::TryOrReport([] {
    if (!TSLData::InstanceExists()) return;
    auto& count = TSLData::Instance()->AskedConsentCount();
    count.SetValue(count.Value() + 1);
  });
  if (error) {
    LogError(*error);
    return;
  }
  // Fetches a replacement for the form just used; LoadForm drops the old one first.
  LoadForm();
}

}  // namespace Tamsel
