// Parsing and checking of the theme-data JSON document.
#include "app/themes/ThemesDataReader.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/diagnostics/CrashReporter.h"

namespace Tamsel::Themes {

namespace {

using nlohmann::json;

// Turns the theme-data JSON text into a ThemesData, refusing anything it does not recognise. Read
// first parses the text, with DuplicateKeyCheck watching the keys, then walks down from the
// document to its themes and their entries. Each helper gets the path of its value, such as
// themes[0].entries[2].color, and passes it to Fail, so an error names the exact place.
// ReadResource wraps this for the manager, reporting a ThemesDataError and returning no data.
[[noreturn]] void Fail(const std::string& where, const std::string& problem) {
  throw ThemesDataError("ThemesData: " + where + ": " + problem);
}

// Refusing unknown members brings a misspelt optional one to light; "colour" for "color" would
// otherwise leave the entry at its default black.
void CheckMembers(const json& object, const std::string& where,
                  std::initializer_list<std::string_view> allowed) {
  for (const auto& [key, value] : object.items()) {
    bool known = false;
    for (std::string_view name : allowed) known = known || key == name;
    if (!known) Fail(where, "unknown member \"" + key + "\"");
  }
}

const json& ObjectAt(const json& value, const std::string& where) {
  if (!value.is_object()) Fail(where, "must be an object");
  return value;
}

std::string StringAt(const json& value, const std::string& where) {
  if (!value.is_string()) Fail(where, "must be a string");
  return value.get<std::string>();
}

const json& ArrayAt(const json& value, const std::string& where) {
  if (!value.is_array()) Fail(where, "must be an array");
  return value;
}

Rgba ColorAt(const json& value, const std::string& where) {
  const std::string text = StringAt(value, where);
  try {
    return Rgba::FromHex(text);
  } catch (const std::invalid_argument& e) {
    // FromHex knows only the text, so the path and the offending value are added here. "#12345"
    // has six characters instead of seven or nine and ends up quoted in the message.
    Fail(where, std::string(e.what()) + ", not \"" + text + "\"");
  }
}

ThemesData::ThemeEntry ReadEntry(const json& value, const std::string& where,
                                 const std::set<std::string, std::less<>>& groups) {
  const json& object = ObjectAt(value, where);
  CheckMembers(object, where, {"targetGroup", "color"});
  ThemesData::ThemeEntry entry;
  auto group = object.find("targetGroup");
  if (group == object.end()) Fail(where, "missing \"targetGroup\"");
  entry.targetGroup = StringAt(*group, where + ".targetGroup");
  // The group must be declared in the document's list, or in the default list when the document
  // has none.
  if (!groups.contains(entry.targetGroup))
    Fail(where + ".targetGroup", "\"" + entry.targetGroup + "\" is not one of \"targetGroups\"");
  // Without a colour the entry keeps opaque black.
  if (auto color = object.find("color"); color != object.end())
    entry.color = ColorAt(*color, where + ".color");
  return entry;
}

ThemesData::Theme ReadTheme(const json& value, const std::string& where,
                            const std::set<std::string, std::less<>>& groups) {
  const json& object = ObjectAt(value, where);
  CheckMembers(object, where, {"name", "entries"});
  ThemesData::Theme theme;
  auto name = object.find("name");
  if (name == object.end()) Fail(where, "missing \"name\"");
  theme.name = StringAt(*name, where + ".name");
  if (auto entries = object.find("entries"); entries != object.end()) {
    const std::string at = where + ".entries";
    std::set<std::string, std::less<>> seen;
    std::size_t i = 0;
    for (const json& item : ArrayAt(*entries, at)) {
      const std::string itemAt = at + "[" + std::to_string(i++) + "]";
      ThemesData::ThemeEntry entry = ReadEntry(item, itemAt, groups);
      // Caught while reading, because a repeated group would otherwise make every FindEntry on
      // this theme throw later.
      if (!seen.insert(entry.targetGroup).second)
        Fail(itemAt, "target group \"" + entry.targetGroup + "\" repeated in this theme");
      theme.entries.push_back(std::move(entry));
    }
  }
  return theme;
}

// The JSON reader keeps the last of two equal keys silently; a theme file with a repeated member
// is a hand-editing slip that would drop data, so it is refused.
class DuplicateKeyCheck {
 public:
  bool operator()(int depth, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
        // An object's start is reported at its parent's depth, 0 for the document. Resizing drops
        // the sets of deeper objects, and clearing empties the one left by an earlier sibling, so
        // two themes in one array may both have a "name".
        _keys.resize(static_cast<std::size_t>(depth) + 1);
        _keys[static_cast<std::size_t>(depth)].clear();
        break;
      case json::parse_event_t::key: {
        // Keys are reported one level deeper than the start of their object, hence the minus one:
        // the document's own keys come at depth 1 and belong to set 0.
        auto& keys = _keys.at(static_cast<std::size_t>(depth) - 1);
        if (!keys.insert(parsed.get<std::string>()).second)
          throw ThemesDataError("ThemesData: member \"" + parsed.get<std::string>() +
                                "\" appears twice in one object");
        break;
      }
      default:
        break;
    }
    // True tells the parser to keep the value.
    return true;
  }

 private:
  std::vector<std::set<std::string>> _keys;
};

}  // namespace

ThemesData ThemesDataReader::Read(std::string_view text) {
  json document;
  try {
    DuplicateKeyCheck check;
    document = json::parse(text.begin(), text.end(),
                           [&check](int depth, json::parse_event_t event, json& parsed) {
                             return check(depth, event, parsed);
                           });
  } catch (const json::exception& e) {
    throw ThemesDataError(std::string("ThemesData: not valid JSON: ") + e.what());
  }
  const json& root = ObjectAt(document, "document");
  CheckMembers(root, "document", {"defaultThemeName", "targetGroups", "themes"});

  // Starts from the built-in defaults, so an absent member keeps its default: one group "Group 1"
  // and one theme "Default" without entries.
  ThemesData data;
  if (auto name = root.find("defaultThemeName"); name != root.end())
    data.defaultThemeName = StringAt(*name, "defaultThemeName");

  if (auto groups = root.find("targetGroups"); groups != root.end()) {
    // A given list replaces the default one instead of adding to it; an empty list leaves no group
    // that an entry could use.
    data.targetGroups.clear();
    std::size_t i = 0;
    for (const json& item : ArrayAt(*groups, "targetGroups")) {
      const std::string at = "targetGroups[" + std::to_string(i++) + "]";
      std::string group = StringAt(item, at);
      for (const std::string& earlier : data.targetGroups)
        if (earlier == group) Fail(at, "\"" + group + "\" is listed twice");
      data.targetGroups.push_back(std::move(group));
    }
  }
  // Built before the themes are read, so the order of the members in the text does not matter.
  const std::set<std::string, std::less<>> groups(data.targetGroups.begin(),
                                                  data.targetGroups.end());

  if (auto themes = root.find("themes"); themes != root.end()) {
    data.themes.clear();
    std::size_t i = 0;
    for (const json& item : ArrayAt(*themes, "themes"))
      data.themes.push_back(ReadTheme(item, "themes[" + std::to_string(i++) + "]", groups));
  }
  return data;
}

ThemesData ThemesDataReader::Read(std::span<const std::uint8_t> bytes) {
  // The bytes are viewed in place, not copied. Empty input reaches the parser as empty text and
  // fails as invalid JSON.
  return Read(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<ThemesData> ThemesDataReader::ReadResource(const std::vector<std::uint8_t>* bytes) {
  // A null pointer gives no data and no report, unlike a document that fails to read.
  if (bytes == nullptr) return std::nullopt;
  try {
    return Read(std::span<const std::uint8_t>(*bytes));
  } catch (const ThemesDataError& e) {
    CrashReporter::ReportAsNonFatal(e);
    return std::nullopt;
  }
}

}  // namespace Tamsel::Themes
