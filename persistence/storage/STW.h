// The save facade: whole values saved, loaded, tested and deleted by identifier.
#pragma once

#include <optional>
#include <string>

#include "persistence/format/STWReader.h"
#include "persistence/format/STWWriter.h"
#include "persistence/storage/STWSettings.h"

namespace Tamsel::Stowen {

class STW {
 public:
  // Writes `param` as a single value without type information. Given settings are cloned for
  // the identifier (medium, backup, scrambling and legacy flag; default seed, no contents).
  template <class T>
  static void Save(const T& param, const std::string& identifier,
                   const STWSettings* settings = nullptr) {
    STWWriter writer(MakeSettings(identifier, settings));
    writer.Write<T>(param, false);
    writer.Save();
  }

  // Reads a single value of type T without type information. On the file medium the stored
  // copies are tried in read order (main file, backup, temporary file); the first that reads
  // cleanly wins.
  template <class T>
  static T Load(const std::string& identifier, const STWSettings* settings = nullptr) {
    std::optional<T> result;
    STWReader::ReadFirstClean(MakeSettings(identifier, settings), [&result](STWReader& reader) {
      result.emplace(reader.template Read<T>());
    });
    return std::move(*result);
  }

  // Whether data exists for the identifier (file medium, no backup).
  static bool Exists(const std::string& identifier);
  // Deletes the identifier's data on the file medium: main file, backup and temporary file, so
  // that no older copy comes back at the next load.
  static void Delete(const std::string& identifier);
  // Deletes only the temporary file of a failed save (file medium); the main file stays.
  static void DeleteTemporary(const std::string& identifier);

 private:
  static STWSettings MakeSettings(const std::string& identifier, const STWSettings* settings);
};

}  // namespace Tamsel::Stowen
