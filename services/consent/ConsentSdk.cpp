// The consent SDK stand-in: status, information update, form loading and the form itself.
#include "services/consent/ConsentSdk.h"

#include <stdexcept>
#include <utility>

#include "platform/diagnostics/CrashReporter.h"
#include "platform/system/MainQueue.h"
#include "services/dialogs/NativePopup.h"

namespace Tamsel::Consent {

// Plays a consent platform from a settings object: depending on its flags, a request throws, stays
// silent or posts its answer to the main queue. The flow runs from the information update through
// LoadConsentForm to ConsentForm::Show, which calls back into the SDK object that made the form.
// The answer is written into the same settings, so a later GetConsentStatus reports it. The
// default presenter draws the form as a native popup.
std::optional<ConsentStatus> ConsentStatusFromName(std::string_view name) {
  if (name == "unknown") return ConsentStatus::Unknown;
  if (name == "required") return ConsentStatus::Required;
  if (name == "not-required") return ConsentStatus::NotRequired;
  if (name == "obtained") return ConsentStatus::Obtained;
  return std::nullopt;
}

std::string_view ConsentStatusName(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown:
      return "unknown";
    case ConsentStatus::Required:
      return "required";
    case ConsentStatus::NotRequired:
      return "not-required";
    case ConsentStatus::Obtained:
      return "obtained";
  }
  return "unknown";
}

namespace {

// The platform's form cannot be put away unanswered: closed without a button (the back key) it
// comes back, so the consent flow always gets its answer.
void ShowConsentDialog(const std::string& title, const std::string& message,
                       const std::string& accept, const std::string& decline,
                       const std::function<void(bool)>& onAnswer) {
  NativePopup popup(title, message);
  popup.AddAction(ActionType::OK, accept, [onAnswer] {
    if (onAnswer) onAnswer(true);
  });
  popup.AddAction(ActionType::Cancel, decline, [onAnswer] {
    if (onAnswer) onAnswer(false);
  });
  // Everything is captured by value, because the parameters are references that may be gone when
  // the popup calls back. Reopening builds a new popup with the same texts and the same answer
  // callback.
  popup.DismissCallback = [title, message, accept, decline, onAnswer] {
    CrashReporter::TryOrReport(
        [&] { ShowConsentDialog(title, message, accept, decline, onAnswer); });
  };
  popup.Show();
}

}  // namespace

ConsentFormPresenter NativeConsentFormPresenter() {
  return [](std::string title, std::string message, std::string accept, std::string decline,
            std::function<void(bool)> onAnswer) {
    ShowConsentDialog(title, message, accept, decline, onAnswer);
  };
}

std::shared_ptr<ConsentSdk> ConsentSdk::Create(ConsentSdkSettings settings,
                                               ConsentFormPresenter presenter) {
  // std::make_shared cannot reach the private constructor. Shared ownership is required:
  // weak_from_this, used for forms and for the answer callback, gives an empty pointer on an
  // object no shared_ptr owns.
  return std::shared_ptr<ConsentSdk>(new ConsentSdk(std::move(settings), std::move(presenter)));
}

ConsentSdk::ConsentSdk(ConsentSdkSettings initial, ConsentFormPresenter formPresenter)
    : settings(std::move(initial)), presenter(std::move(formPresenter)) {}

ConsentStatus ConsentSdk::GetConsentStatus() const {
  if (settings.statusReadThrows) throw std::runtime_error("Consent status unavailable");
  return settings.status;
}

void ConsentSdk::RequestConsentInfoUpdate(
    const ConsentRequestParameters& parameters,
    std::function<void(std::optional<FormError>)> onComplete) {
  // Thrown before the tag is recorded, so a refused request leaves the previous tag in place; a
  // request that is merely never answered does record it.
  if (settings.updateRequestThrows) throw std::runtime_error("Consent information request refused");
  _lastUnderAge = parameters.tagForUnderAgeOfConsent;
  if (settings.neverAnswer) return;
  // The error is copied now, so changing the settings before the queue runs does not alter this
  // answer. An empty optional means success.
  Engine::MainQueue::Post([onComplete = std::move(onComplete), error = settings.updateError] {
    if (onComplete) onComplete(error);
  });
}

// Of the statuses only NotRequired rules a form out: with formAvailable true, Obtained still gives
// true, so the player can be asked again.
bool ConsentSdk::IsConsentFormAvailable() const {
  // As on the platform, a user outside the consent regime has no form to fill in.
  return settings.formAvailable && settings.status != ConsentStatus::NotRequired;
}

void ConsentSdk::LoadConsentForm(
    std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> onLoaded) {
  if (settings.loadRequestThrows) throw std::runtime_error("Consent form request refused");
  if (settings.neverAnswer || settings.formLoadNeverAnswers) return;
  std::shared_ptr<ConsentForm> form;
  // With a load error the form stays null, so the callback gets either a form or an error, never
  // both. The form refers to the SDK weakly and does not keep it alive.
  if (!settings.loadError) form = std::make_shared<ConsentForm>(weak_from_this());
  Engine::MainQueue::Post([onLoaded = std::move(onLoaded), form, error = settings.loadError] {
    if (onLoaded) onLoaded(form, error);
  });
}

void ConsentForm::Show(std::function<void(std::optional<FormError>)> onDismissed) {
  if (auto sdk = _sdk.lock()) {
    sdk->ShowForm(std::move(onDismissed));
    return;
  }
  // Without its SDK the form still answers, and through the queue as usual, so the caller is not
  // left waiting for a dismissal.
  Engine::MainQueue::Post([onDismissed = std::move(onDismissed)] {
    if (onDismissed) onDismissed(FormError{2, "The consent platform is gone"});
  });
}

void ConsentSdk::ShowForm(std::function<void(std::optional<FormError>)> onDismissed) {
  if (settings.neverAnswer) return;
  // Counts attempts, not dialogs: with showError set the count goes from 0 to 1 although the
  // presenter is never called.
  ++_formsShown;
  if (settings.showError) {
    Engine::MainQueue::Post([onDismissed = std::move(onDismissed), error = settings.showError] {
      if (onDismissed) onDismissed(error);
    });
    return;
  }
  // Weak, so a dialog left open does not keep the SDK alive through its callback.
  std::weak_ptr<ConsentSdk> weak = weak_from_this();
  presenter("Your privacy",
            "We and our partners use data from your device to show ads that fit you and to "
            "measure them. Do you accept?",
            "Accept", "Decline", [weak, onDismissed = std::move(onDismissed)](bool accepted) {
              if (auto sdk = weak.lock()) {
                // Obtained means that an answer exists, not that it was yes: Decline stores false
                // here and still sets Obtained. If the SDK is gone, the choice is not stored but
                // the dismissal is still posted.
                sdk->_consentGiven = accepted;
                sdk->settings.status = ConsentStatus::Obtained;
              }
              // The dismissal reaches the caller later, as the platform's callbacks do.
              Engine::MainQueue::Post([onDismissed] {
                // Accept and Decline both arrive as a dismissal without error; the choice itself
                // is read from consentGiven.
                if (onDismissed) onDismissed(std::nullopt);
              });
            });
}

}  // namespace Tamsel::Consent
