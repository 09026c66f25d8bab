// GoogleCMPBinder: the consent flow over the consent SDK, with its two silence timers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/diagnostics/TSLogger.h"
#include "services/consent/CMPBinder.h"
#include "services/consent/ConsentSdk.h"
#include "services/consent/FrameScheduler.h"

namespace Tamsel {

// Reads the SDK's status, requests the consent-information update, loads the form and shows it
// while consent is required. SDK errors are logged as "code: message" and fail an unsettled
// flow; so do 5 s without an update answer and 10 s without a form-load answer. Main thread only.
class GoogleCMPBinder final : public CMPBinder,
                              public std::enable_shared_from_this<GoogleCMPBinder> {
 public:
  static constexpr float ConsentInfoTimeoutSeconds = 5;
  static constexpr float FormLoadTimeoutSeconds = 10;

  GoogleCMPBinder(std::shared_ptr<Consent::ConsentSdk> sdk,
                  std::shared_ptr<Consent::FrameScheduler> scheduler);

  bool IsCertified() const override { return true; }
  void Initialize() override;

  bool consentInfoUpdated() const { return _consentInfoUpdated; }
  std::int32_t consentFormLoadCounter() const { return _consentFormLoadCounter; }
  bool holdsForm() const { return _consentForm != nullptr; }

 private:
  void OnConsentInfoUpdated(const std::optional<Consent::FormError>& error);
  void LoadForm();
  void OnFormLoaded(std::shared_ptr<Consent::ConsentForm> form,
                    const std::optional<Consent::FormError>& error);
  void OnFormDismissed(const std::optional<Consent::FormError>& error);
  void LogError(const Consent::FormError& error) const;
  void Schedule(float seconds, std::function<void()> action);

  std::shared_ptr<Consent::ConsentSdk> _sdk;
  std::shared_ptr<Consent::FrameScheduler> _scheduler;
  std::shared_ptr<TSLogger> _logger;
  std::shared_ptr<Consent::ConsentForm> _consentForm;
  bool _consentInfoUpdated = false;
  std::int32_t _consentFormLoadCounter = 0;
};

}  // namespace Tamsel
