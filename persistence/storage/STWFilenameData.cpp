// File identifier resolution.
#include "persistence/storage/STWFilenameData.h"

#include <optional>

#include "platform/FileSystem.h"

namespace Tamsel::Stowen {
namespace {

// Splits an identifier into folder, name and extension, and places a relative one under the
// persistent data folder. The constructor does all the parsing, and directoryPath only joins its
// results. The persistent folder sits in one static shared by all instances and is filled on first
// need.
std::optional<std::string>& CachedPersistentPath() {
  static std::optional<std::string> path;
  return path;
}

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

}  // namespace

const std::string& STWFilenameData::GetPersistentPath() {
  auto& cached = CachedPersistentPath();
  // If the query throws, the cache stays empty and the next call asks again.
  if (!cached) cached = Engine::FileSystem().PersistentDataPath();
  return *cached;
}

void STWFilenameData::ResetPersistentPath() {
  // This destroys the string, so references obtained from GetPersistentPath earlier dangle.
  CachedPersistentPath().reset();
}

STWFilenameData::STWFilenameData(const std::string& path) {
  persistentPath = GetPersistentPath();
  filePath = persistentPath;
  // An empty identifier resolves to the persistent folder itself.
  if (path.empty()) return;

  // "C:/x" is absolute, but "C:x" is not: the third character must be a separator.
  isAbsolute = IsSeparator(path[0]) || (path.size() >= 3 && path[1] == ':' && IsSeparator(path[2]));
  fullString = path;
  if (isAbsolute) persistentPath.clear();

  std::string::size_type lastSeparator = std::string::npos;
  for (std::string::size_type i = path.size(); i-- > 0;) {
    if (IsSeparator(path[i])) {
      lastSeparator = i;
      break;
    }
  }
  std::string name = path;
  if (lastSeparator != std::string::npos) {
    // The folder keeps a lone root separator ("/x" lives in "/"); trailing separators go.
    std::string::size_type end = lastSeparator;
    while (end > 0 && IsSeparator(path[end - 1])) --end;
    // For "a//b.txt" the last separator is at 2 and end drops to 1, giving folder "a" and name
    // "b.txt".
    userFolder = end == 0 ? path.substr(0, 1) : path.substr(0, end);
    if (end == 2 && path[1] == ':') userFolder = path.substr(0, 3);  // "C:/x" lives in "C:/"
    name = path.substr(lastSeparator + 1);
  }
  const auto dot = name.rfind('.');
  // Only the last dot splits, so "a.tar.gz" gives "a.tar" and ".gz"; a trailing dot makes no
  // extension.
  if (dot != std::string::npos && dot + 1 < name.size()) {
    filename = name.substr(0, dot);
    extension = name.substr(dot);
  } else {
    filename = dot != std::string::npos ? name.substr(0, dot) : name;
  }

  if (isAbsolute) {
    filePath = path;
  } else if (!userFolder.empty()) {
    filePath = persistentPath + "/" + userFolder + "/" + filename + extension;
  } else {
    filePath = persistentPath + "/" + filename + extension;
  }
}

std::string STWFilenameData::directoryPath() const {
  if (isAbsolute) return userFolder;
  if (!userFolder.empty()) return persistentPath + "/" + userFolder;
  return persistentPath;
}

}  // namespace Tamsel::Stowen
