// The resolution of a file identifier to the paths of its main file and folder.
#pragma once

#include <string>

namespace Tamsel::Stowen {

struct STWFilenameData {
  std::string fullString;      // the identifier itself
  std::string persistentPath;  // the persistent data folder; empty for an absolute path
  std::string userFolder;      // the identifier's folder part
  std::string filename;        // the last path element without its extension
  std::string extension;       // with its dot, or empty
  std::string filePath;        // the resolved path of the main file
  bool isAbsolute = false;

  STWFilenameData() = default;
  explicit STWFilenameData(const std::string& path);

  // The folder the main file lives in.
  std::string directoryPath() const;

  // The platform's persistent data folder, asked once and kept for the rest of the run.
  static const std::string& GetPersistentPath();
  // Forgets the kept folder (tests that install another file system).
  static void ResetPersistentPath();
};

}  // namespace Tamsel::Stowen
