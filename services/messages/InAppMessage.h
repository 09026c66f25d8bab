// The in-app message record and its reader from the "inapp_messages" JSON text.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/localization/LocalizableString.h"

namespace Tamsel::Messages {

// JSON ids are exact and case-sensitive.
enum class ActionType { Dismiss = 0, AppStore = 1, Web = 2 };
enum class ImageSource { Asset = 0, Resources = 1 };
enum class Platform { GooglePlay = 0, Amazon = 1, IOS = 2 };

std::optional<ActionType> ActionTypeFromId(std::string_view id);
std::optional<ImageSource> ImageSourceFromId(std::string_view id);
std::optional<Platform> PlatformFromId(std::string_view id);

struct Message {
  struct Action {
    ActionType Type = ActionType::Dismiss;
    std::string Target;
    LocalizableString Text;
  };
  struct Image {
    ImageSource Source = ImageSource::Asset;
    std::string Path;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
  };

  std::string Id;
  std::int32_t ApiVersion = 1;
  bool DebugOnly = false;
  std::optional<LocalizableString> Title;
  std::optional<LocalizableString> Body;
  std::int64_t StartDateUTC = 0;                      // Unix seconds; 0: no start
  std::int64_t EndDateUTC = 0;                        // Unix seconds; 0: no end
  std::optional<std::vector<std::string>> Languages;  // none: every language
  std::int32_t MaxViewCount = 1;
  std::int32_t MinDisplayInterval = 0;  // seconds
  std::vector<Action> Actions;          // never empty once read
  bool Cancelable = true;
  std::optional<std::vector<Platform>> Platforms;  // none: every platform
  std::optional<Image> image;
};

// A member that breaks the message rules; what() names the place ("news.actions[1]: ...").
class InAppMessageFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class InAppMessageReader {
 public:
  // Reads `text` (a JSON object of id -> message object) through the bounded JSON reader and
  // appends the messages to `out` in document order. A text that is not such an object, or a
  // member that breaks the rules, throws (Engine::Json::JsonError or InAppMessageFormatError)
  // with the messages before it already appended. A member of the wrong JSON type counts as
  // absent and takes its default.
  static void ReadInto(std::string_view text, std::vector<Message>& out);

  // "yyyy-MM-dd HH:mm" exactly, as a UTC time: Unix seconds. Throws InAppMessageFormatError for
  // any other form or a date that does not exist.
  static std::int64_t ParseDate(std::string_view text, std::string_view where);
};

}  // namespace Tamsel::Messages
