// Read-only resources loaded by name ("Lex/en", "ThemesData") from the game's data folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A name is a relative path of segments made of letters, digits, '_', '-', '.' and inner spaces
// ("Lex/en"). It resolves to the file of that name under the resource root, or else to the first
// of "<name>.bytes", "<name>.txt" and "<name>.json" that exists.
//
// The root is the LETTERGROVE_DATA environment variable when set; otherwise the source tree's
// data/ folder for a program of the build tree, and share/lettergrove beside the bin folder of an
// installed one (ProgramInfo::DataFolder), while it exists.
class Resources {
 public:
  // The bytes of the resource, or nothing when it is missing, unreadable or the name is invalid.
  static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view name);
  // The resource as UTF-8 text without a leading byte-order mark.
  static std::optional<std::string> LoadText(std::string_view name);
  static bool Exists(std::string_view name);

  // The folder names resolve against (no trailing slash); empty when no candidate exists.
  static std::string Root();
  // Pins the root (tests, the command line); an empty path returns to the search above.
  static void SetRoot(std::string root);

  // Whether `name` is a well-formed resource name (never leaves the root).
  static bool IsValidName(std::string_view name);

  // Largest resource read; bigger files count as unreadable.
  static constexpr std::size_t MaxBytes = 64u << 20;
};

}  // namespace Engine
