// The stable device identifier: random, made once, kept in the persistent data folder.
#pragma once

#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace Engine {

// The identifier is 128 bits from the kernel's random source as 32 lower-case hex digits. It is
// not derived from the machine id or any hardware value, so it reveals nothing and links nothing.
class DeviceIdentifier {
 public:
  // File name inside the data folder.
  static constexpr std::string_view FileName = "device_id";

  // The identifier kept in `fs`'s data folder. When the file is missing or damaged a new one is
  // made and stored (through a temporary file and a rename). If storing fails the new identifier
  // is still returned, with a warning, and the next run tries again.
  static std::string LoadOrCreate(IFileSystem& fs);

  // A fresh identifier.
  static std::string Generate();

  // Exactly 32 lower-case hex digits.
  static bool IsWellFormed(std::string_view text);
};

}  // namespace Engine
