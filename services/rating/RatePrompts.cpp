// The two-button and the segmented rate prompts.
#include "services/rating/RatePrompts.h"

#include <utility>

#include "services/dialogs/NativePopup.h"

namespace Tamsel::Utils {

// Turns a question to the player into a single Response. A prompt hands its texts to a
// ConfirmDialog function, by default one backed by NativePopup, and translates the button's bool
// into OK or Later. Segmented chains two prompts through the same Show interface and raises an
// event for each answer before the caller hears the outcome.
ConfirmDialog NativeConfirmDialog() {
  return [](std::string title, std::string message, std::string ok, std::string cancel,
            std::function<void(bool)> onResult) {
    NativePopup::ShowConfirm(std::move(title), std::move(message), std::move(ok), std::move(cancel),
                             std::move(onResult));
  };
}

namespace RatePrompts {

Default::Default(std::string title, std::string message, std::string ok, std::string cancel,
                 ConfirmDialog dialog)
    : _title(std::move(title)),
      _message(std::move(message)),
      _ok(std::move(ok)),
      _cancel(std::move(cancel)),
      _dialog(std::move(dialog)) {}

void Default::Show(ResponseHandler onPromptResponse) {
  _dialog(_title, _message, _ok, _cancel,
          [onPromptResponse = std::move(onPromptResponse)](bool confirmed) {
            if (onPromptResponse) onPromptResponse(confirmed ? Response::OK : Response::Later);
          });
}

Segmented::Segmented(std::shared_ptr<IRatePrompt> first, std::shared_ptr<IRatePrompt> second)
    : _first(std::move(first)), _second(std::move(second)) {}

void Segmented::Show(ResponseHandler onPromptResponse) {
  // The prompt stays alive until its last answer, whoever holds it.
  auto self = shared_from_this();
  _first->Show([self, onPromptResponse](Response first) {
    self->FirstResponse.Raise(first);
    // A Later from the first prompt therefore reaches the caller as NoMorePrompts, while a Later
    // from the second is passed on unchanged.
    if (first != Response::OK) {
      if (onPromptResponse) onPromptResponse(Response::NoMorePrompts);
      return;
    }
    self->_second->Show([self, onPromptResponse](Response second) {
      self->SecondResponse.Raise(second);
      if (onPromptResponse) onPromptResponse(second);
    });
  });
}

}  // namespace RatePrompts

}  // namespace Tamsel::Utils
