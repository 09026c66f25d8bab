// Helpers of the save-module tests: hex bytes, memory round trips, a temporary data folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/format/STWReader.h"
#include "persistence/format/STWWriter.h"
#include "persistence/storage/STWFilenameData.h"
#include "persistence/storage/STWMemoryStorage.h"
#include "persistence/storage/STWSettings.h"
#include "platform/base/PosixFileSystem.h"
#include "tests/support/Bytes.h"
#include "tests/support/TempDir.h"

namespace StwTest {

using TestSupport::Bytes;
using TestSupport::Concat;
using TestSupport::Hex;

inline Tamsel::Stowen::STWSettings MemorySettings(std::string id = "mem") {
  Tamsel::Stowen::STWSettings s(std::move(id));
  s.saveLocation = Tamsel::Stowen::STWSettings::SaveLocation::Memory;
  return s;
}

// The bytes a writer over the memory medium produces.
template <class F>
Bytes WriteMemory(F&& body, Tamsel::Stowen::STWSettings settings = MemorySettings()) {
  Tamsel::Stowen::STWWriter writer(settings);
  body(writer);
  writer.Save();
  return *static_cast<Tamsel::Stowen::STWMemoryStorage&>(writer.Storage()).Contents();
}

// A reader over bytes on the memory medium.
inline std::unique_ptr<Tamsel::Stowen::STWReader> ReaderOver(
    const Bytes& bytes, Tamsel::Stowen::STWSettings settings = MemorySettings()) {
  settings.saveLocation = Tamsel::Stowen::STWSettings::SaveLocation::Memory;
  settings.byteContents = bytes;
  return Tamsel::Stowen::STWReader::Create(settings);
}

// A single value without type information, as the facade writes it.
template <class T>
Bytes SingleValue(const T& value) {
  return WriteMemory([&](Tamsel::Stowen::STWWriter& w) { w.Write<T>(value, false); });
}

template <class T>
T ReadSingle(const Bytes& bytes, Tamsel::Stowen::STWSettings settings = MemorySettings()) {
  return ReaderOver(bytes, std::move(settings))->template Read<T>();
}

// Installs a POSIX file system rooted at a temporary data folder for one test.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _fs = std::make_unique<Engine::PosixFileSystem>(_dir.Path());
    Engine::SetFileSystem(_fs.get());
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
  }
  void TearDown() override {
    Engine::SetFileSystem(nullptr);
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
  }
  std::string PathOf(const std::string& name) const { return _dir / name; }
  bool OnDisk(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }
  Bytes FileBytes(const std::string& name) const { return _fs->ReadFile(PathOf(name)); }
  void PutFile(const std::string& name, const Bytes& bytes) {
    _fs->WriteFile(PathOf(name), bytes, false);
  }

  TestSupport::TempDir _dir{"lg-stw"};
  std::unique_ptr<Engine::PosixFileSystem> _fs;
};

}  // namespace StwTest
