// stwdump: prints a save file as JSON, a keyed table through its type information or a single
// value of a named type.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "persistence/format/STWData.h"
#include "persistence/format/STWReader.h"
#include "persistence/format/STWReader_V2.h"
#include "persistence/storage/STWFileStorage.h"
#include "persistence/types/STWTypeManager.h"
#include "persistence/types/STWTypes_Builtin.h"
#include "persistence/types/STWUserTypes.h"
#include "persistence/types/SavedGame.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/base/ProgramInfo.h"

using Json = nlohmann::ordered_json;
using namespace Tamsel::Stowen;

namespace {

// Reads a whole save file into memory, decodes it with a reader chosen from its settings, turns
// the result into an ordered JSON tree and prints that tree. Two lookup tables drive the work: one
// maps C++ types to JSON converters and serves both modes, the other maps the names accepted on
// the command line to typed reads and serves the single-value mode. Containers are walked
// recursively until the converters meet plain objects. Arguments are checked in full before the
// file is opened; usage errors exit with status 2 and failures while reading or converting with
// status 1.
constexpr const char* kUsage =
    "Usage: stwdump FILE [--as TYPE] [--scrambled] [--seed N] [--no-legacy-header]\n"
    "  or:  stwdump --list-types\n"
    "\n"
    "Prints a save file as JSON. Without --as the file is read as a keyed table (version 3, or\n"
    "the tagged table of versions 1 and 2) through its type information. With --as TYPE it is\n"
    "read as one value of that type: a type name (int, float, string, Color, SavedGame, ...), a\n"
    "list of one (float-list, saved-game-list, ...) or saved-game.\n"
    "\n"
    "  --scrambled         descramble with the module's seed first (and decrypt version-1 blocks)\n"
    "  --seed N            the seed of a file scrambled with another seed (implies --scrambled)\n"
    "  --no-legacy-header  a version-1 single value has no leading type header (the game's\n"
    "                      loads expect one)\n"
    "  --list-types        lists the type names --as takes\n"
    "  -h, --help          this text\n"
    "  --version           prints the program's name and version\n"
    "\n"
    "Examples: stwdump ~/.local/share/lettergrove/prefs; stwdump .../best_times --as float-list;\n"
    "stwdump .../game_save --as saved-game\n";

// ---- JSON of values --------------------------------------------------------------------------

Json Number(float v) {
  // JSON has no NaN or infinity and the library would print them as null, so they become strings
  // that keep the difference visible.
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // The shortest text that reads back as the same float, so 0.1f prints as 0.1.
  char buffer[32];
  // Widening 0.1f straight to double would print 0.10000000149011612. Going through the shortest
  // float text "0.1" and parsing that as a double gives 0.1.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? Json(std::strtod(std::string(buffer, end).c_str(), nullptr)) : Json(v);
}

// A double is already the width JSON numbers are stored in, so only the non-finite values need
// treatment.
Json Number(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  return v;
}

// Encodes one UTF-16 unit on its own: 0xC4 gives the bytes C3 84, and 0x20AC gives E2 82 AC. Half
// of a surrogate pair becomes three bytes that are not valid UTF-8; Scalar prints a replacement
// character for them.
std::string Utf8(char16_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// The characters of UTF-8 text, one string each (a malformed byte stands alone).
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The leading bits give the length: 110 means 2 bytes, 1110 means 3, 11110 means 4. Anything
    // else, a stray continuation byte included, counts as 1, so the loop always moves on.
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the text is split into single bytes instead of being read
    // past the end.
    if (i + n > text.size()) n = 1;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

Json Xyz(const Vector3& v) {
  return {{"x", Number(v.x)}, {"y", Number(v.y)}, {"z", Number(v.z)}};
}
Json Rgba(const Color& c) {
  return {{"r", Number(c.r)}, {"g", Number(c.g)}, {"b", Number(c.b)}, {"a", Number(c.a)}};
}
Json ColourKey(const GradientColorKey& k) {
  return {{"color", Rgba(k.color)}, {"time", Number(k.time)}};
}
Json AlphaKey(const GradientAlphaKey& k) {
  return {{"alpha", Number(k.alpha)}, {"time", Number(k.time)}};
}

// Adds two things the save does not hold in this form: the letters cut into rows, and each word's
// text put together from its cells. The stored fields are printed as well, so a mismatch between
// them and the letters stays visible.
Json Game(const SavedGame& g) {
  Json out;
  out["Width"] = g.Width;
  out["Height"] = g.Height;
  out["Language"] = g.Language;
  out["TimeElapsed"] = Number(g.TimeElapsed);
  out["Letters"] = g.Letters;
  // The grid row by row, and each word's letters read from its cells.
  const std::vector<std::string> letters = Characters(g.Letters);
  auto letterAt = [&](const Vector2Int& c) -> std::string {
    // Cells come from the file and may lie outside the grid. Checking the signs first also keeps
    // the casts below from turning a negative number into a huge index.
    if (c.x < 0 || c.y < 0 || c.x >= g.Width || c.y >= g.Height) return "?";
    // Row-major order: with Width 12, the cell (3, 2) is letter 2 * 12 + 3 = 27.
    const auto index = static_cast<std::size_t>(c.y) * static_cast<std::size_t>(g.Width) +
                       static_cast<std::size_t>(c.x);
    // The letters may be fewer than Width * Height, so the index is checked against the real count
    // too.
    return index < letters.size() ? letters[index] : "?";
  };
  Json grid = Json::array();
  // With a width of 0 the row loop would never advance, and a negative one would become a huge
  // unsigned number; either way the grid stays an empty array.
  if (g.Width > 0) {
    const auto width = static_cast<std::size_t>(g.Width);
    // Rows follow the letters present, not Height: 10 letters at width 4 give rows of 4, 4 and 2.
    for (std::size_t row = 0; row * width < letters.size(); ++row) {
      std::string line;
      for (std::size_t i = row * width; i < std::min(letters.size(), (row + 1) * width); ++i)
        line += letters[i];
      grid.push_back(line);
    }
  }
  out["Grid"] = grid;
  Json words = Json::array();
  for (const auto& w : g.Words) {
    std::string text;
    Json cells = Json::array();
    for (const auto& c : w.Cells) {
      text += letterAt(c);
      // Two numbers in braces make a JSON array, so a cell prints as [x, y].
      cells.push_back({c.x, c.y});
    }
    words.push_back(
        {{"Text", text}, {"Found", w.Found}, {"Color", Rgba(w.Color)}, {"Cells", cells}});
  }
  out["Words"] = words;
  return out;
}

using Converter = std::function<Json(const STWValue&)>;

// Stores a converter under the type it handles. The dereference of TryGet relies on the caller
// looking the converter up by the value's own type, as ToJson does; calling one with another type
// of value breaks that.
template <class T, class F>
void AddConverter(std::unordered_map<std::type_index, Converter>& table, F&& f) {
  table.emplace(typeid(T), [f](const STWValue& v) { return f(*v.TryGet<T>()); });
}

// Built on the first call and shared afterwards. A type that can occur inside a save needs an
// entry here to be printed; without one ToJson writes an "unprintable" marker. Entries are added
// with emplace, so a second one for the same type would be ignored.
const std::unordered_map<std::type_index, Converter>& Converters() {
  static const auto table = [] {
    std::unordered_map<std::type_index, Converter> t;
    // The 8-bit types convert to JSON numbers, not characters.
    AddConverter<std::uint8_t>(t, [](auto v) { return Json(v); });
    AddConverter<std::int8_t>(t, [](auto v) { return Json(v); });
    AddConverter<std::int16_t>(t, [](auto v) { return Json(v); });
    AddConverter<std::uint16_t>(t, [](auto v) { return Json(v); });
    AddConverter<std::int32_t>(t, [](auto v) { return Json(v); });
    AddConverter<std::uint32_t>(t, [](auto v) { return Json(v); });
    AddConverter<std::int64_t>(t, [](auto v) { return Json(v); });
    AddConverter<std::uint64_t>(t, [](auto v) { return Json(v); });
    AddConverter<float>(t, [](float v) { return Number(v); });
    AddConverter<double>(t, [](double v) { return Number(v); });
    AddConverter<bool>(t, [](bool v) { return Json(v); });
    // A char16_t handed straight to Json would print as its number, so it is turned into text
    // first.
    AddConverter<char16_t>(t, [](char16_t v) { return Json(Utf8(v)); });
    AddConverter<std::string>(t, [](const std::string& v) { return Json(v); });
    // Printed as text, because a JSON number here is at most a double and could lose decimal
    // digits.
    AddConverter<Decimal>(t, [](const Decimal& v) { return Json(v.ToString()); });
    AddConverter<DateTime>(t, [](const DateTime& v) { return Json(v.ToIsoString()); });
    AddConverter<Bounds>(t, [](const Bounds& v) {
      return Json{{"center", Xyz(v.center)}, {"size", Xyz(v.size())}};
    });
    AddConverter<Color>(t, [](const Color& v) { return Rgba(v); });
    AddConverter<Color32>(t, [](const Color32& v) {
      return Json{{"r", v.r}, {"g", v.g}, {"b", v.b}, {"a", v.a}};
    });
    AddConverter<Gradient>(t, [](const Gradient& v) {
      Json colours = Json::array(), alphas = Json::array();
      for (const auto& k : v.colorKeys) colours.push_back(ColourKey(k));
      for (const auto& k : v.alphaKeys) alphas.push_back(AlphaKey(k));
      return Json{{"colorKeys", colours}, {"alphaKeys", alphas}};
    });
    AddConverter<GradientAlphaKey>(t, [](const GradientAlphaKey& v) { return AlphaKey(v); });
    AddConverter<GradientColorKey>(t, [](const GradientColorKey& v) { return ColourKey(v); });
    AddConverter<Matrix4x4>(t, [](const Matrix4x4& v) {
      Json rows = Json::array();
      for (int r = 0; r < 4; ++r) {
        Json row = Json::array();
        // Read by row and column through at(), so the output is in rows however the matrix is
        // stored.
        for (int c = 0; c < 4; ++c) row.push_back(Number(v.at(r, c)));
        rows.push_back(row);
      }
      return Json{{"rows", rows}};
    });
    AddConverter<Quaternion>(t, [](const Quaternion& v) {
      return Json{{"x", Number(v.x)}, {"y", Number(v.y)}, {"z", Number(v.z)}, {"w", Number(v.w)}};
    });
    AddConverter<Rect>(t, [](const Rect& v) {
      return Json{{"x", Number(v.x)},
                  {"y", Number(v.y)},
                  {"width", Number(v.width)},
                  {"height", Number(v.height)}};
    });
    AddConverter<Vector2>(t, [](const Vector2& v) {
      return Json{{"x", Number(v.x)}, {"y", Number(v.y)}};
    });
    AddConverter<Vector3>(t, [](const Vector3& v) { return Xyz(v); });
    AddConverter<Vector4>(t, [](const Vector4& v) {
      return Json{{"x", Number(v.x)}, {"y", Number(v.y)}, {"z", Number(v.z)}, {"w", Number(v.w)}};
    });
    // A bare pair, the same form the cells of words have.
    AddConverter<Vector2Int>(t, [](const Vector2Int& v) { return Json{v.x, v.y}; });
    AddConverter<SavedGame>(t, [](const SavedGame& v) { return Game(v); });
    AddConverter<SavedGame_WordData>(t, [](const SavedGame_WordData& w) {
      Json cells = Json::array();
      for (const auto& c : w.Cells) cells.push_back({c.x, c.y});
      return Json{{"Found", w.Found}, {"Color", Rgba(w.Color)}, {"Cells", cells}};
    });
    return t;
  }();
  return table;
}

// Builds the name shown beside a value from its category and element types, for example "List<" +
// name + ">". KeyType is used for dictionaries alone.
std::string TypeName(const STWValue& value) {
  const STWTypeData data = value.TypeData();
  switch (data.Category) {
    case STWTypeCategory::Object:
      return data.ValueType->Name();
    case STWTypeCategory::Array:
      return "Array<" + data.ValueType->Name() + ">";
    case STWTypeCategory::Collection:
      return "List<" + data.ValueType->Name() + ">";
    case STWTypeCategory::Dictionary:
      return "Dictionary<" + data.KeyType->Name() + ", " + data.ValueType->Name() + ">";
  }
  return "?";
}

// Objects go to their converter; arrays, collections and dictionaries are taken apart and each
// element comes back through this function, so nested containers work to any depth the value has.
Json ToJson(const STWValue& value) {
  const STWTypeData data = value.TypeData();
  if (data.Category == STWTypeCategory::Object) {
    auto it = Converters().find(value.Type());
    if (it != Converters().end()) return it->second(value);
    // An object without a converter is reported by type name in its place, so the rest of the file
    // still prints.
    return Json{{"unprintable", data.ValueType->Name()}};
  }
  // Filled for dictionaries only, where keys[i] belongs to values[i].
  std::vector<STWValue> keys;
  std::vector<STWValue> values =
      value.Elements(data.Category == STWTypeCategory::Dictionary ? &keys : nullptr);
  if (data.Category != STWTypeCategory::Dictionary) {
    Json list = Json::array();
    for (const auto& v : values) list.push_back(ToJson(v));
    return list;
  }
  // JSON object keys must be strings. A dictionary with string keys becomes an object; one with
  // other keys becomes an array of {"key", "value"} pairs, which keeps the keys' own types.
  const bool textKeys = data.KeyType->ValueTypeInfo() == typeid(std::string);
  Json map = textKeys ? Json::object() : Json::array();
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (textKeys) {
      map[*keys[i].TryGet<std::string>()] = ToJson(values[i]);
    } else {
      map.push_back({{"key", ToJson(keys[i])}, {"value", ToJson(values[i])}});
    }
  }
  return map;
}

// ---- types by name ----------------------------------------------------------------------------

using TypedRead = std::function<STWValue(STWReader&)>;

// Type names are stored and looked up in lower case, so --as Color and --as color are the same.
// The unsigned char parameter matters: tolower is undefined for negative values, which a plain
// char above 127 can be.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Registers two names for a type: "Color" gives "color" for one value and "color-list" for a
// vector of them. The reads are stored, not run; Run calls the chosen one with its reader.
template <class T>
void AddType(std::map<std::string, TypedRead>& names, const std::string& name) {
  names[Lower(name)] = [](STWReader& r) { return STWValue(r.Read<T>()); };
  names[Lower(name) + "-list"] = [](STWReader& r) { return STWValue(r.Read<std::vector<T>>()); };
}

// Being a sorted map, it also gives --list-types its alphabetical order. Names are assigned, so
// registering the same name twice keeps the later read.
const std::map<std::string, TypedRead>& TypesByName() {
  static const auto names = [] {
    std::map<std::string, TypedRead> n;
    AddType<std::uint8_t>(n, "Byte");
    AddType<std::int8_t>(n, "Sbyte");
    AddType<std::int16_t>(n, "Short");
    AddType<std::uint16_t>(n, "Ushort");
    AddType<std::int32_t>(n, "Int");
    AddType<std::uint32_t>(n, "Uint");
    AddType<std::int64_t>(n, "Long");
    AddType<std::uint64_t>(n, "Ulong");
    AddType<float>(n, "Float");
    AddType<double>(n, "Double");
    AddType<Decimal>(n, "Decimal");
    AddType<bool>(n, "Bool");
    AddType<char16_t>(n, "Char");
    AddType<std::string>(n, "String");
    AddType<DateTime>(n, "DateTime");
    // Enum values are read as 32-bit integers, the same way as "int".
    AddType<std::int32_t>(n, "Enum");
    AddType<Bounds>(n, "Bounds");
    AddType<Color>(n, "Color");
    AddType<Color32>(n, "Color32");
    AddType<Gradient>(n, "Gradient");
    AddType<GradientAlphaKey>(n, "GradientAlphaKey");
    AddType<GradientColorKey>(n, "GradientColorKey");
    AddType<Matrix4x4>(n, "Matrix4X4");
    AddType<Quaternion>(n, "Quaternion");
    AddType<Rect>(n, "Rect");
    AddType<Vector2>(n, "Vector2");
    AddType<Vector3>(n, "Vector3");
    AddType<Vector4>(n, "Vector4");
    AddType<SavedGame>(n, "SavedGame");
    AddType<SavedGame_WordData>(n, "SavedGame_WordData");
    AddType<Vector2Int>(n, "Vector2Int");
    // A second name for the same type, which also brings "saved-game-list".
    AddType<SavedGame>(n, "saved-game");
    return n;
  }();
  return names;
}

// ---- output -----------------------------------------------------------------------------------

std::string Scalar(const Json& j) {
  // Prints on one line with non-ASCII text left as it is. The replace handler matters because
  // strings come from the file: by default the library throws on invalid UTF-8, and one bad string
  // would lose the whole output.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// One line with spaces after separators: [0, 1] and {"r": 1.0, "g": 0.5}.
std::string Compact(const Json& j) {
  if (!j.is_structured()) return Scalar(j);
  std::string out(j.is_array() ? "[" : "{");
  bool first = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!first) out += ", ";
    first = false;
    // The key goes through Scalar too, so quotes and control characters in it are escaped.
    if (j.is_object()) out += Scalar(Json(it.key())) + ": ";
    out += Compact(*it);
  }
  return out + (j.is_array() ? "]" : "}");
}

// Indented JSON that keeps short arrays and objects (cells, colours, vectors) on one line.
void Pretty(const Json& j, int indent, std::string& out) {
  constexpr std::size_t kWidth = 100;
  const std::string compact = Compact(j);
  // Scalars and empty containers have nothing to break up. Otherwise the limit is compact length
  // plus indentation: at indent 4, 96 bytes stay on one line and 97 are split. The key printed
  // before the value is not counted, nor is a comma after it.
  if (!j.is_structured() || j.empty() ||
      compact.size() + static_cast<std::size_t>(indent) <= kWidth) {
    out += compact;
    return;
  }
  const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
  out += j.is_array() ? "[\n" : "{\n";
  bool first = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!first) out += ",\n";
    first = false;
    out += pad;
    if (j.is_object()) out += Scalar(Json(it.key())) + ": ";
    // Each child decides again for itself, so a long list of cells is split while every short cell
    // in it stays on its line.
    Pretty(*it, indent + 2, out);
  }
  out += "\n" + std::string(static_cast<std::size_t>(indent), ' ') + (j.is_array() ? "]" : "}");
}

// ---- the program ------------------------------------------------------------------------------

struct Options {
  // Empty means no file was given yet; Parse refuses a second one.
  std::string file;
  // The lower-case type name of --as, or empty to read a keyed table.
  std::string as;
  bool scrambled = false;
  std::optional<std::int32_t> seed;
  // Has an effect only together with --as.
  bool legacyHeader = true;
};

// Ends the process, so callers need no return after it; for example, the `value` lambda in Parse
// reads the next argument only if this was not called.
[[noreturn]] void UsageError(const std::string& message) {
  std::cerr << "stwdump: " << message << "\n" << kUsage;
  std::exit(2);
}

// Handles the arguments in order: --help and --list-types exit as soon as they are met, whatever
// follows them. The file and type checks wait for the end of the loop, so options and file may
// come in any order.
Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Advances the loop's own index, so the value is not seen again as an argument. It takes the
    // next argument even if that starts with a dash, which lets --seed -5 work.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) UsageError(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      std::exit(0);
    } else if (arg == "--list-types") {
      for (const auto& [name, read] : TypesByName()) std::cout << name << "\n";
      std::exit(0);
    } else if (arg == "--as") {
      o.as = Lower(value());
    } else if (arg == "--scrambled") {
      o.scrambled = true;
    } else if (arg == "--seed") {
      const std::string text = value();
      std::int32_t seed = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
      // The whole text must be a number in the 32-bit range: "12a" leaves characters over and
      // 2147483648 is out of range, so both are refused.
      if (ec != std::errc() || end != text.data() + text.size()) UsageError("bad seed: " + text);
      o.seed = seed;
      o.scrambled = true;
    } else if (arg == "--no-legacy-header") {
      o.legacyHeader = false;
    } else if (!arg.empty() && arg[0] == '-') {
      UsageError("unknown option " + arg);
    } else if (o.file.empty()) {
      o.file = arg;
    } else {
      UsageError("more than one file given");
    }
  }
  if (o.file.empty()) UsageError("no file given");
  // Checked here so that the at() lookup in Run cannot miss.
  if (!o.as.empty() && !TypesByName().count(o.as)) {
    UsageError("unknown type " + o.as + " (stwdump --list-types lists them)");
  }
  return o;
}

// Keeps an error report on a single line when an exception's text spans several.
std::string OneLine(std::string s) {
  std::replace(s.begin(), s.end(), '\n', ' ');
  return s;
}

// Order matters: the settings must be complete before the reader is created, and logging is
// redirected before that too, so messages from creating the reader are caught along with those
// from reading.
int Run(const Options& o) {
  STWSettings settings(o.file);
  settings.saveLocation = STWSettings::SaveLocation::Memory;
  // The same limit as the game's loads; a FIFO or a device is refused, not waited on.
  settings.byteContents =
      Engine::FileSystem().ReadFileBounded(o.file, STWFileStorage::MaxFileBytes);
  if (o.scrambled) settings.encryptionType = STWSettings::EncryptionType::Obfuscation;
  if (o.seed) settings.globalOCSeed = *o.seed;
  // The header belongs to single values; a keyed table is read with this off whatever the option
  // says.
  settings.LegacyCompatMode = !o.as.empty() && o.legacyHeader;

  // Records the legacy reader skips are reported in the output, not on standard error.
  Json skipped = Json::array();
  Engine::Log::SetStderrEnabled(false);
  Engine::LogSubscription subscription = Engine::Log::Subscribe([&](const Engine::LogMessage& m) {
    // Plain log messages are dropped; warnings and more serious ones are kept. The callback holds
    // a reference to `skipped`, which is therefore declared before the subscription.
    if (m.type != Engine::LogType::Log) skipped.push_back(m.condition);
  });

  std::unique_ptr<STWReader> reader = STWReader::Create(settings);
  Json out;
  out["file"] = o.file;
  out["bytes"] = settings.byteContents->size();
  out["version"] = reader->FileFormatVersion();
  out["scrambled"] = o.scrambled;
  if (o.as.empty()) {
    STWData table;
    try {
      table = reader->ReadAll();
    } catch (const std::exception& e) {
      // Reading a single-value file as a table is an easy mistake to make, so the error adds the
      // hint about --as.
      throw std::runtime_error(
          OneLine(e.what()) +
          " (read as a keyed table; a file holding a single value needs --as TYPE)");
    }
    // The concrete reader type tells which table format was found.
    out["content"] =
        dynamic_cast<STWReader_V2*>(reader.get()) ? "legacy tagged table" : "keyed table";
    Json entries = Json::object();
    for (const auto& [key, value] : table.Entries()) {
      entries[key] = {{"type", TypeName(value)}, {"value", ToJson(value)}};
    }
    out["entries"] = entries;
  } else {
    STWValue value = TypesByName().at(o.as)(*reader);
    out["content"] = "single value";
    out["type"] = TypeName(value);
    out["value"] = ToJson(value);
  }
  const bool legacyTable = o.as.empty() && dynamic_cast<STWReader_V2*>(reader.get());
  // Bytes left over suggest that a wrong type was named or that the file holds more than was read.
  // A legacy table gets no such entry.
  if (reader->Remaining() > 0 && !legacyTable) {
    out["trailingBytes"] = reader->Remaining();
  }
  // Ends the collecting before the list is used.
  subscription.Reset();
  if (!skipped.empty()) out["skipped"] = skipped;
  std::string text;
  Pretty(out, 0, text);
  std::cout << text << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (Engine::ProgramInfo::PrintVersionIfAsked(argc, argv, "stwdump")) return 0;
  // Outside the try block: Parse reports its own errors and exits with 2, which keeps status 1 for
  // files that could not be dumped.
  const Options options = Parse(argc, argv);
  try {
    return Run(options);
  } catch (const std::exception& e) {
    std::cerr << "stwdump: " << options.file << ": " << OneLine(e.what()) << "\n";
    return 1;
  }
}
