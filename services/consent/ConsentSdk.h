// The consent SDK: a stand-in of our own for the consent platform, answering later on the main
// thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Tamsel::Consent {

enum class ConsentStatus { Unknown = 0, Required = 1, NotRequired = 2, Obtained = 3 };

// "unknown", "required", "not-required", "obtained".
std::optional<ConsentStatus> ConsentStatusFromName(std::string_view name);
std::string_view ConsentStatusName(ConsentStatus status);

struct FormError {
  int code = 0;
  std::string message;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
};

// Shows the consent form with the game's own dialog: a title, a message, the accept and the
// decline texts, and the answer (true for accept).
using ConsentFormPresenter =
    std::function<void(std::string title, std::string message, std::string accept,
                       std::string decline, std::function<void(bool accepted)> onAnswer)>;

// The NativePopup confirmation (drawn by the game's interface).
ConsentFormPresenter NativeConsentFormPresenter();

// What the stand-in reports and how it fails.
struct ConsentSdkSettings {
  // The device's consent status, before and after the information update.
  ConsentStatus status = ConsentStatus::NotRequired;
  // Whether a form is configured; never available while the status is NotRequired.
  bool formAvailable = true;
  // No callback ever runs (an unreachable platform).
  bool neverAnswer = false;
  // Only the form load never answers.
  bool formLoadNeverAnswers = false;
  // Answers with these errors instead of success.
  std::optional<FormError> updateError;
  std::optional<FormError> loadError;
  std::optional<FormError> showError;
  // The calls themselves raise std::runtime_error.
  bool statusReadThrows = false;
  bool updateRequestThrows = false;
  bool loadRequestThrows = false;
};

class ConsentSdk;

// A loaded form; Show answers with the dismissal after the player chose Accept or Decline.
class ConsentForm {
 public:
  explicit ConsentForm(std::weak_ptr<ConsentSdk> sdk) : _sdk(std::move(sdk)) {}
  void Show(std::function<void(std::optional<FormError>)> onDismissed);

 private:
  std::weak_ptr<ConsentSdk> _sdk;
};

// Every answer is posted to the engine's main-thread queue, never run inside the call.
class ConsentSdk : public std::enable_shared_from_this<ConsentSdk> {
 public:
  static std::shared_ptr<ConsentSdk> Create(
      ConsentSdkSettings settings, ConsentFormPresenter presenter = NativeConsentFormPresenter());

  ConsentSdkSettings settings;
  ConsentFormPresenter presenter;

  ConsentStatus GetConsentStatus() const;
  void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                std::function<void(std::optional<FormError>)> onComplete);
  bool IsConsentFormAvailable() const;
  void LoadConsentForm(
      std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> onLoaded);

  // The player's last choice on the form, when one was made.
  std::optional<bool> consentGiven() const { return _consentGiven; }
  int formsShown() const { return _formsShown; }
  bool lastRequestTaggedUnderAge() const { return _lastUnderAge; }

 private:
  friend class ConsentForm;
  ConsentSdk(ConsentSdkSettings settings, ConsentFormPresenter presenter);
  void ShowForm(std::function<void(std::optional<FormError>)> onDismissed);

  std::optional<bool> _consentGiven;
  int _formsShown = 0;
  bool _lastUnderAge = false;
};

}  // namespace Tamsel::Consent
