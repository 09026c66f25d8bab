// Reading in-app messages from their JSON text: type-checked members, defaults and the format
// errors.
#include "services/messages/InAppMessage.h"

#include <limits>
#include <utility>

#include "platform/json/BoundedJson.h"

namespace Tamsel::Messages {

namespace {

using Json = nlohmann::ordered_json;

// Turns the JSON text of in-app messages into Message records. ReadInto parses the text and hands
// each root member to ReadMessage, which fills one field after another through the typed member
// helpers. Those helpers look values up with Member, so a missing or mistyped member falls back to
// a default, while a bad element inside an accepted array or object ends the read through Fail.
// Place names are built on the way down from the message id, so an error can tell where it arose.
// No state is kept between calls.
[[noreturn]] void Fail(std::string_view where, std::string_view what) {
  throw InAppMessageFormatError(std::string(where) + ": " + std::string(what));
}

std::string Path(std::string_view where, std::string_view key) {
  return Engine::Json::MemberPath(where, key);
}

// Counts from 0: "news.actions" and 1 give "news.actions[1]".
std::string Index(std::string_view where, std::size_t i) {
  return std::string(where) + "[" + std::to_string(i) + "]";
}

// A member of the wanted JSON type, or nullptr when it is absent or of another type (which
// counts as absent).
const Json* Member(const Json& object, std::string_view key, Json::value_t type) {
  const auto it = object.find(key);
  if (it == object.end()) return nullptr;
  // The library stores a parsed nonnegative integer such as 5 as number_unsigned, so comparing
  // type() with number_integer would miss it. is_number_integer() accepts both kinds; a float such
  // as 3.0 still counts as absent.
  if (type == Json::value_t::number_integer) return it->is_number_integer() ? &*it : nullptr;
  return it->type() == type ? &*it : nullptr;
}

std::int32_t Int32Member(const Json& object, std::string_view key, std::int32_t defaultValue) {
  const Json* value = Member(object, key, Json::value_t::number_integer);
  if (!value) return defaultValue;
  constexpr auto Max = std::numeric_limits<std::int32_t>::max();
  constexpr auto Min = std::numeric_limits<std::int32_t>::min();
  // Out-of-range integers saturate rather than wrap, so a huge limit stays a huge limit.
  if (value->is_number_unsigned()) {
    // Read as unsigned first: a value above the int64 range would turn negative through
    // get<int64_t> and saturate at the wrong end. 3000000000 gives 2147483647.
    const auto u = value->get<std::uint64_t>();
    return u > static_cast<std::uint64_t>(Max) ? Max : static_cast<std::int32_t>(u);
  }
  const auto v = value->get<std::int64_t>();
  // Compared while still 64 bits wide, since the cast would lose the high bits. -3000000000 gives
  // -2147483648.
  if (v > Max) return Max;
  if (v < Min) return Min;
  return static_cast<std::int32_t>(v);
}

bool BoolMember(const Json& object, std::string_view key, bool defaultValue) {
  const Json* value = Member(object, key, Json::value_t::boolean);
  return value ? value->get<bool>() : defaultValue;
}

// Keeps a missing string apart from an empty one. ImageMember relies on this: it accepts an empty
// "path" but fails without one.
std::optional<std::string> StringMember(const Json& object, std::string_view key) {
  const Json* value = Member(object, key, Json::value_t::string);
  if (!value) return std::nullopt;
  return value->get<std::string>();
}

// {"stringResId": key} with a non-empty key names a localization key; any other object maps
// language codes to texts, every value a string.
std::optional<LocalizableString> LocalizableMember(const Json& object, std::string_view key,
                                                   std::string_view where) {
  const Json* value = Member(object, key, Json::value_t::object);
  if (!value) return std::nullopt;
  const std::string path = Path(where, key);
  const auto resId = value->find("stringResId");
  // When this test fails, "stringResId" is treated like any language code below: an empty string
  // becomes a text entry under that name, and a non-string value fails the read.
  if (resId != value->end() && resId->is_string() && !resId->get<std::string>().empty())
    return LocalizableString::FromKey(resId->get<std::string>());
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& [code, text] : value->items()) {
    if (!text.is_string()) Fail(Path(path, code), "a localized text must be a string");
    texts.emplace_back(code, text.get<std::string>());
  }
  return LocalizableString::FromTexts(std::move(texts));
}

// 0 stands for no date, and GetActiveMessages applies a bound only when it is above 0. An absent,
// mistyped or empty member gives 0, but a non-empty string that is no valid date throws.
std::int64_t DateMember(const Json& object, std::string_view key, std::string_view where) {
  const std::optional<std::string> text = StringMember(object, key);
  if (!text || text->empty()) return 0;
  return InAppMessageReader::ParseDate(*text, Path(where, key));
}

// An empty array gives an empty list, not nullopt. GetActiveMessages then finds no language in it
// and skips the message, whereas an empty "platforms" array sets no filter.
std::optional<std::vector<std::string>> LanguagesMember(const Json& object,
                                                        std::string_view where) {
  const Json* list = Member(object, "languages", Json::value_t::array);
  if (!list) return std::nullopt;
  const std::string path = Path(where, "languages");
  std::vector<std::string> codes;
  codes.reserve(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    if (!(*list)[i].is_string()) Fail(Index(path, i), "a language code must be a string");
    codes.push_back((*list)[i].get<std::string>());
  }
  return codes;
}

// An absent or empty array gives no filter; a non-empty one keeps its known ids (possibly none,
// which is a filter that matches no platform).
std::optional<std::vector<Platform>> PlatformsMember(const Json& object, std::string_view where) {
  const Json* list = Member(object, "platforms", Json::value_t::array);
  if (!list || list->empty()) return std::nullopt;
  const std::string path = Path(where, "platforms");
  std::vector<Platform> platforms;
  for (std::size_t i = 0; i < list->size(); ++i) {
    if (!(*list)[i].is_string()) Fail(Index(path, i), "a platform id must be a string");
    // An unknown id is dropped without an error, so ["ios", "other"] keeps just IOS.
    if (auto platform = PlatformFromId((*list)[i].get_ref<const std::string&>()))
      platforms.push_back(*platform);
  }
  return platforms;
}

std::vector<Message::Action> ActionsMember(const Json& object, std::string_view where) {
  std::vector<Message::Action> actions;
  if (const Json* list = Member(object, "actions", Json::value_t::array)) {
    const std::string path = Path(where, "actions");
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string at = Index(path, i);
      const Json& entry = (*list)[i];
      if (!entry.is_object()) Fail(at, "an action must be an object");
      const std::optional<std::string> id = StringMember(entry, "type");
      // A missing, non-string or unknown "type" ends up as nullopt here, so one check covers all
      // three.
      const std::optional<ActionType> type = id ? ActionTypeFromId(*id) : std::nullopt;
      if (!type) Fail(at, "an action needs a known \"type\"");
      Message::Action action;
      action.Type = *type;
      // The target is taken as it stands, even when empty; InAppMessageDisplay::LinkOf checks it
      // when the action runs.
      action.Target = StringMember(entry, "target").value_or(std::string());
      action.Text = LocalizableMember(entry, "text", at).value_or(LocalizableString());
      actions.push_back(std::move(action));
    }
  }
  // Gives the dialog at least one button. BuildPopup shows a dialog again when it is dismissed
  // without a button press, so it needs one to be closed.
  if (actions.empty()) actions.push_back({ActionType::Dismiss, std::string(), LocalizableString()});
  return actions;
}

// The image itself is optional, but once the object is present it must have a known source and a
// path. A missing width or height stays 0.
std::optional<Message::Image> ImageMember(const Json& object, std::string_view where) {
  const Json* value = Member(object, "image", Json::value_t::object);
  if (!value) return std::nullopt;
  const std::string path = Path(where, "image");
  const std::optional<std::string> sourceId = StringMember(*value, "source");
  const std::optional<ImageSource> source = sourceId ? ImageSourceFromId(*sourceId) : std::nullopt;
  if (!source) Fail(path, "an image needs a known \"source\"");
  std::optional<std::string> imagePath = StringMember(*value, "path");
  if (!imagePath) Fail(path, "an image needs a \"path\"");
  Message::Image image;
  image.Source = *source;
  image.Path = std::move(*imagePath);
  image.Width = Int32Member(*value, "width", 0);
  image.Height = Int32Member(*value, "height", 0);
  return image;
}

Message ReadMessage(const std::string& id, const Json& object) {
  // Needed because find() on a non-object just reports nothing found: without this check {"news":
  // 5} would become a message made of defaults.
  if (!object.is_object()) Fail(id, "a message must be an object");
  Message m;
  m.Id = id;
  m.ApiVersion = Int32Member(object, "apiVersion", 1);
  m.DebugOnly = BoolMember(object, "debugOnly", false);
  m.Title = LocalizableMember(object, "title", id);
  m.Body = LocalizableMember(object, "body", id);
  m.StartDateUTC = DateMember(object, "startDateUTC", id);
  m.EndDateUTC = DateMember(object, "endDateUTC", id);
  m.Languages = LanguagesMember(object, id);
  m.MaxViewCount = Int32Member(object, "maxViewCount", 1);
  m.MinDisplayInterval = Int32Member(object, "minDisplayInterval", 0);
  m.Actions = ActionsMember(object, id);
  m.Cancelable = BoolMember(object, "cancelable", true);
  m.Platforms = PlatformsMember(object, id);
  m.image = ImageMember(object, id);
  return m;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Counts years from March, so that a leap day falls at the end of the year. January and February
  // belong to the year before.
  y -= m <= 2;
  // Rounds down for negative years as well, which keeps yoe within 0 to 399: y = -1 gives era -1
  // and yoe 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year, from 0: March 1 gives 0 and January 1 gives (153 * 10 + 2) / 5 =
  // 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 -
  // 719468 = 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool IsLeapYear(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

}  // namespace

// nullopt marks an unknown id and leaves the consequence to the caller: ActionsMember and
// ImageMember fail on it, PlatformsMember skips it.
std::optional<ActionType> ActionTypeFromId(std::string_view id) {
  if (id == "dismiss") return ActionType::Dismiss;
  if (id == "appStore") return ActionType::AppStore;
  if (id == "web") return ActionType::Web;
  return std::nullopt;
}

std::optional<ImageSource> ImageSourceFromId(std::string_view id) {
  if (id == "asset") return ImageSource::Asset;
  if (id == "resources") return ImageSource::Resources;
  return std::nullopt;
}

std::optional<Platform> PlatformFromId(std::string_view id) {
  if (id == "googlePlay") return Platform::GooglePlay;
  if (id == "amazon") return Platform::Amazon;
  if (id == "ios") return Platform::IOS;
  return std::nullopt;
}

std::int64_t InAppMessageReader::ParseDate(std::string_view text, std::string_view where) {
  // yyyy-MM-dd HH:mm
  static constexpr std::string_view Form = "dddd-dd-dd dd:dd";
  // The length is compared first, so the loop can index text without a bounds check of its own.
  bool ok = text.size() == Form.size();
  for (std::size_t i = 0; ok && i < Form.size(); ++i)
    ok = Form[i] == 'd' ? (text[i] >= '0' && text[i] <= '9') : text[i] == Form[i];
  if (!ok) Fail(where, "a date must be written \"yyyy-MM-dd HH:mm\"");
  // Relies on the form check above: the positions exist and hold digits.
  auto number = [&](std::size_t at, std::size_t digits) {
    int n = 0;
    for (std::size_t i = 0; i < digits; ++i) n = n * 10 + (text[at + i] - '0');
    return n;
  };
  const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
  const int hour = number(11, 2), minute = number(14, 2);
  static constexpr int DaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month range must be tested before the table lookup, as month 00 or 13 would index outside
  // it. 2024-02-29 passes, 2023-02-29 does not.
  const bool dateOk = year >= 1 && month >= 1 && month <= 12 && day >= 1 &&
                      day <= DaysInMonth[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
  if (!dateOk || hour > 23 || minute > 59) Fail(where, "not a valid date");
  // The day count is 64 bits wide, so the product does not overflow for four-digit years.
  // 1970-01-02 01:30 gives 86400 + 3600 + 1800 = 91800.
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
         hour * 3600 + minute * 60;
}

void InAppMessageReader::ReadInto(std::string_view text, std::vector<Message>& out) {
  const Json root = Engine::Json::ParseOrdered(text);
  if (!root.is_object())
    throw InAppMessageFormatError("inapp_messages: the root must be an object");
  // Each message is appended only once it is complete, so a failing one leaves no half-filled
  // record. out is not cleared first; that is up to the caller.
  for (const auto& [id, value] : root.items()) out.push_back(ReadMessage(id, value));
}

}  // namespace Tamsel::Messages
