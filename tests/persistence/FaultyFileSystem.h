// A fault-injecting in-memory file system for crash-point tests of the save module and its users.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "tests/support/Bytes.h"

namespace StwTest {

using TestSupport::Bytes;

// An in-memory file system with hard links (names share an inode) that, at operation number
// `faultAt`, either dies (that operation and every later one does nothing; a write leaves half
// its bytes, as a crash or power loss in the middle would) or fails once (a write leaves half
// its bytes and reports an error, as a full device does).
class FaultyFileSystem final : public Engine::IFileSystem {
 public:
  enum class Mode { None, Crash, Fail };

  std::map<std::string, std::shared_ptr<Bytes>> files;
  std::set<std::string> folders;
  Mode mode = Mode::None;
  int faultAt = -1;
  int operations = 0;
  bool dead = false;
  bool hardLinks = true;  // false: a file system without them
  // A full device for the paths it accepts: their writes leave nothing and fail with ENOSPC's
  // message; every other operation works.
  std::function<bool(const std::string& path)> noSpace;

  void Arm(Mode m, int at) {
    mode = m;
    faultAt = at;
    operations = 0;
    dead = false;
  }
  void Disarm() { Arm(Mode::None, -1); }

  std::optional<Bytes> Contents(const std::string& path) const {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return *it->second;
  }

  std::string PersistentDataPath() const override { return "/data"; }

  bool FileExists(const std::string& path) const override {
    Step("exists", path);
    return files.count(path) != 0;
  }
  bool DirectoryExists(const std::string& path) const override {
    Step("folder exists", path);
    return folders.count(path) != 0;
  }
  void CreateDirectories(const std::string& path) override {
    Step("create folder", path);
    for (std::string p = path; !p.empty() && p != "/"; p = Parent(p)) folders.insert(p);
  }
  std::vector<std::uint8_t> ReadFile(const std::string& path) const override {
    Step("read", path);
    auto it = files.find(path);
    if (it == files.end()) throw Engine::FileError("Cannot open " + path + ": no such file", path);
    return *it->second;
  }
  void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes, bool) override {
    const bool fault = Step("write", path, /*throwOnFault=*/false);
    if (!folders.count(Parent(path)))
      throw Engine::FileError("Cannot create " + path + ": no folder", path);
    if (noSpace && noSpace(path)) {
      if (!files.count(path)) files[path] = std::make_shared<Bytes>();
      throw Engine::FileError("Cannot write " + path + ": No space left on device", path);
    }
    Bytes content(bytes.begin(), bytes.end());
    if (fault) content.resize(content.size() / 2);
    auto it = files.find(path);
    if (it != files.end()) {
      *it->second = std::move(content);  // truncating keeps the inode, as O_TRUNC does
    } else {
      files[path] = std::make_shared<Bytes>(std::move(content));
    }
    if (fault) throw Engine::FileError("Cannot write " + path + ": injected fault", path);
  }
  void AppendFile(const std::string& path, std::span<const std::uint8_t>) override {
    Step("append", path);
    throw Engine::FileError("not used", path);
  }
  void Rename(const std::string& from, const std::string& to) override {
    Step("rename", from);
    auto it = files.find(from);
    if (it == files.end()) throw Engine::FileError("Cannot move " + from + ": no such file", from);
    files[to] = it->second;
    files.erase(from);
  }
  void Link(const std::string& existing, const std::string& newPath) override {
    Step("link", newPath);
    if (!hardLinks) throw Engine::FileError("Cannot link " + newPath + ": not supported", newPath);
    if (files.count(newPath))
      throw Engine::FileError("Cannot link " + newPath + ": exists", newPath);
    auto it = files.find(existing);
    if (it == files.end())
      throw Engine::FileError("Cannot link " + existing + ": no such file", existing);
    files[newPath] = it->second;
  }
  void Remove(const std::string& path) override {
    Step("remove", path);
    files.erase(path);
  }
  void SyncDirectory(const std::string& path) override { Step("sync folder", path); }

 private:
  static std::string Parent(const std::string& p) {
    auto slash = p.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : p.substr(0, slash);
  }
  // Counts one operation; raises (or, for writes, reports) the injected fault.
  bool Step(const char* what, const std::string& path, bool throwOnFault = true) const {
    auto self = const_cast<FaultyFileSystem*>(this);
    const int index = self->operations++;
    if (dead)
      throw Engine::FileError(std::string("Cannot ") + what + " " + path + ": crashed", path);
    if (index != faultAt) return false;
    if (mode == Mode::Crash) self->dead = true;
    if (mode == Mode::None) return false;
    if (throwOnFault)
      throw Engine::FileError(std::string("Cannot ") + what + " " + path + ": injected fault",
                              path);
    return true;
  }
};

}  // namespace StwTest
