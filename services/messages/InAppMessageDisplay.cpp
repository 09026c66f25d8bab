// InAppMessageDisplay: the dialog's texts and buttons, and the checked links of the actions.
#include "services/messages/InAppMessageDisplay.h"

#include <memory>

#include "app/localization/ILocalizationSource.h"
#include "platform/diagnostics/CrashReporter.h"
#include "platform/diagnostics/EscapeBytes.h"
#include "platform/diagnostics/TSLogger.h"
#include "platform/system/Application.h"
#include "platform/system/UrlOpener.h"

namespace Tamsel::Messages {

namespace {

// Turns an in-app message into a dialog and opens the link behind a pressed button once it passes
// the checks. Show creates a closed flag and has BuildPopup fill in the localized texts and the
// buttons, whose callbacks share that flag. A press sets the flag and calls Run, which asks LinkOf
// for a link, a refusal or neither. A refusal is logged and nothing opens.
const TSLogger& Logger() {
  static std::shared_ptr<TSLogger> logger = TSLogger::Create<InAppMessageDisplay>();
  return *logger;
}

// Plain comparisons do not depend on the locale and accept negative char values, unlike
// std::isalpha.
bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// An application id of the store: dot-separated segments, each a letter followed by letters,
// digits or underscores. Anything else could add query members to the store link.
bool IsPackageName(std::string_view id) {
  if (id.empty() || id.size() > 255) return false;
  // True while the next character must open a segment, so ".a" and "a..b" fail at the dot.
  bool segmentStart = true;
  for (char c : id) {
    if (c == '.') {
      if (segmentStart) return false;
      segmentStart = true;
    } else if (segmentStart) {
      if (!IsAsciiLetter(c)) return false;
      segmentStart = false;
    } else if (!IsAsciiLetter(c) && !IsDigit(c) && c != '_') {
      return false;
    }
  }
  // Still true after a final dot, so "a." is refused, while "a" passes without any dot.
  return !segmentStart;
}

// Only the characters a URI may hold (RFC 3986), with every '%' starting an escape. Quotes,
// angle brackets, braces, '|', '^', '`' and '\' never reach a handler.
std::optional<std::string> CheckUriCharacters(std::string_view url) {
  static constexpr std::string_view Allowed = "-._~:/?#[]@!$&'()*+,;=";
  for (std::size_t i = 0; i < url.size(); ++i) {
    const char c = url[i];
    if (c == '%') {
      // Both digits must exist: "a%4" fails because 1 + 2 reaches its size 3, while "a%41" passes.
      if (i + 2 >= url.size() || !IsHexDigit(url[i + 1]) || !IsHexDigit(url[i + 2]))
        return "has a '%' that starts no escape";
      i += 2;
      continue;
    }
    // Bytes outside ASCII are refused too, so such text has to arrive percent-escaped.
    if (IsAsciiLetter(c) || IsDigit(c) || Allowed.find(c) != std::string_view::npos) continue;
    return "has a character a URL may not hold";
  }
  return std::nullopt;
}

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string InAppMessageDisplay::Localize(const LocalizableString& text,
                                          const std::string& languageCode,
                                          const ILocalizationSource* source) {
  // With neither a key nor entries there is nothing to look up, so the text is simply empty.
  if (text.LocalizationKey.empty() && text.Entries.empty()) return std::string();
  return text.GetLocalizedString(languageCode, source);
}

// At most one of the two members is set; Dismiss sets neither, so Run does nothing for it.
InAppMessageDisplay::Link InAppMessageDisplay::LinkOf(const Message::Action& action) {
  switch (action.Type) {
    case ActionType::Dismiss:
      return {};
    case ActionType::AppStore:
      if (!IsPackageName(action.Target))
        return {std::nullopt, "the store target is not an application id"};
      return {std::string(StorePageUrlPrefix) + action.Target, std::nullopt};
    case ActionType::Web: {
      const std::string& url = action.Target;
      // The colon is part of the prefix, so "httpx:" does not pass as "http:".
      if (!StartsWithIgnoringCase(url, "https:") && !StartsWithIgnoringCase(url, "http:"))
        return {std::nullopt, "a web link must be http or https"};
      if (auto reason = CheckUriCharacters(url)) return {std::nullopt, *reason};
      if (auto reason = Engine::UrlOpener::CheckUrl(url)) return {std::nullopt, *reason};
      return {url, std::nullopt};
    }
  }
  // Reached only by a value outside the enum, which is refused like a bad link.
  return {std::nullopt, "unknown action"};
}

void InAppMessageDisplay::Run(const Message::Action& action) {
  const Link link = LinkOf(action);
  if (link.refusal) {
    // The target comes from the message data, so it is escaped before it reaches the log.
    Logger().LogWarning("Link refused (" + *link.refusal + "): " + EscapeBytes(action.Target, 120));
    return;
  }
  if (link.url) Engine::Application::OpenURL(*link.url);
}

NativePopup InAppMessageDisplay::BuildPopup(const Message& message, const std::string& languageCode,
                                            const ILocalizationSource* source) {
  // For callers that need no closed state: the flag is set but nobody else reads it.
  return BuildPopup(message, languageCode, source, std::make_shared<bool>(false));
}

NativePopup InAppMessageDisplay::BuildPopup(const Message& message, const std::string& languageCode,
                                            const ILocalizationSource* source,
                                            std::shared_ptr<bool> closed) {
  NativePopup popup(message.Title ? Localize(*message.Title, languageCode, source) : std::string(),
                    message.Body ? Localize(*message.Body, languageCode, source) : std::string());
  // The kind follows the button's position, not its action, so a Dismiss action in first place
  // still becomes OK.
  static constexpr Tamsel::ActionType Kinds[MaxButtons] = {
      Tamsel::ActionType::OK, Tamsel::ActionType::Cancel, Tamsel::ActionType::Neutral};
  for (std::size_t i = 0; i < message.Actions.size() && i < MaxButtons; ++i) {
    const Message::Action& action = message.Actions[i];
    // The action is captured by copy, so the popup may outlive `message`. AddAction ignores a
    // title already used, so two actions with the same localized text give one button, the first.
    popup.AddAction(Kinds[i], Localize(action.Text, languageCode, source), [action, closed] {
      *closed = true;
      Run(action);
    });
  }
  // Closed without a button (the back key) it is gone, as after a Dismiss button.
  popup.DismissCallback = [closed] { *closed = true; };
  return popup;
}

void InAppMessageDisplay::Show(const Message& message, const std::string& languageCode) {
  // A new flag for each dialog, so a late answer from an earlier one cannot mark this one closed.
  auto closed = std::make_shared<bool>(false);
  BuildPopup(message, languageCode, _source.get(), closed).Show();
  // Stored only after the popup's Show returns; if that throws, as it does without buttons,
  // _closed keeps its previous flag.
  _closed = std::move(closed);
}

}  // namespace Tamsel::Messages
