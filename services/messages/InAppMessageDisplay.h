// InAppMessageDisplay: one in-app message as a native dialog whose buttons carry out its actions.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/localization/ILocalizationSource.h"
#include "services/dialogs/NativePopup.h"
#include "services/messages/QXInAppMessaging.h"

namespace Tamsel::Messages {

// The title (none when the message has none) and the body localized for the language code; the
// first three actions become a confirm, a cancel and a neutral button. Closing it without a
// button (the back key) does what a Dismiss button does. Every link is checked
// before the engine's safe URL opening sees it; a refused one is logged and the button just
// closes the dialog.
class InAppMessageDisplay final : public IInAppMessageDisplay {
 public:
  static constexpr std::string_view StorePageUrlPrefix = "market://details?id=";
  static constexpr std::size_t MaxButtons = 3;

  // Localization keys are looked up in `source` (none: a key is an error).
  explicit InAppMessageDisplay(std::shared_ptr<ILocalizationSource> source = nullptr)
      : _source(std::move(source)) {}

  // Throws what localizing or showing throws (the caller reports it).
  void Show(const Message& message, const std::string& languageCode) override;
  // Shown and not yet closed, by a button or without one.
  bool IsOpen() const override { return _closed && !*_closed; }

  // The dialog Show presents, before it is shown.
  static NativePopup BuildPopup(const Message& message, const std::string& languageCode,
                                const ILocalizationSource* source = nullptr);

  // The URL an action opens (nothing for Dismiss), or the reason it is refused.
  struct Link {
    std::optional<std::string> url;
    std::optional<std::string> refusal;
  };
  static Link LinkOf(const Message::Action& action);
  // Opens the action's link, if any; a refused link is logged as a warning and not opened.
  static void Run(const Message::Action& action);

  // The text of a localizable value; an empty one (no key, no entries) is an empty text.
  static std::string Localize(const LocalizableString& text, const std::string& languageCode,
                              const ILocalizationSource* source);

 private:
  // `closed` is set when the dialog closes, by a button or without one.
  static NativePopup BuildPopup(const Message& message, const std::string& languageCode,
                                const ILocalizationSource* source, std::shared_ptr<bool> closed);

  std::shared_ptr<ILocalizationSource> _source;
  std::shared_ptr<bool> _closed;
};

}  // namespace Tamsel::Messages
