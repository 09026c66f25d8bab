// Helpers of the in-app message tests: a remote configuration held in memory and a data folder.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "persistence/storage/STWFilenameData.h"
#include "platform/FileSystem.h"
#include "platform/base/PosixFileSystem.h"
#include "platform/base/ServiceEvent.h"
#include "services/remote_config/IRemoteConfig.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace MessagesTest {

// Values set by the test; Update raises ConfigUpdated as a finished fetch does.
class MemoryRemoteConfig final : public Tamsel::IRemoteConfig {
 public:
  Tamsel::ServiceEvent<>& ConfigUpdated() override { return _updated; }
  std::optional<std::string> FindString(const std::string& key) const override {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  std::int64_t GetLong(const std::string&, std::int64_t d) const override { return d; }
  double GetDouble(const std::string&, double d) const override { return d; }
  bool GetBoolean(const std::string&, bool d) const override { return d; }
  void FetchAndUpdate(std::optional<Duration>) override {}

  void Update() { _updated.Raise(); }
  int subscriberCount() const { return static_cast<int>(_updated.SubscriberCount()); }

  std::map<std::string, std::string> values;

 private:
  Tamsel::ServiceEvent<> _updated;
};

// A data folder of its own for the stores of one test.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _fs = std::make_unique<Engine::PosixFileSystem>(_folder.Path());
    Engine::SetFileSystem(_fs.get());
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
  }
  void TearDown() override {
    Engine::SetFileSystem(nullptr);
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
  }
  std::string DataFile(const std::string& name) const { return _folder / name; }

  TestSupport::LogCapture log;

 private:
  TestSupport::TempDir _folder{"lg-messages"};
  std::unique_ptr<Engine::PosixFileSystem> _fs;
};

}  // namespace MessagesTest
