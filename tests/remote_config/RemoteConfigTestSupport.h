// Helpers of the remote-configuration tests: a data folder, the development server on a free port,
// pumping.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "apps/lettergrove-api/DevApiServer.h"
#include "persistence/storage/STWFilenameData.h"
#include "platform/FileSystem.h"
#include "platform/base/PosixFileSystem.h"
#include "platform/system/MainQueue.h"
#include "services/remote_config/QXServerApi.h"
#include "tests/support/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MainQueuePump.h"
#include "tests/support/TempDir.h"

namespace RemoteConfigTest {

using TestSupport::PumpUntil;

// A game data folder and a development server over a data folder of its own, for one test.
class ServerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    _fs = std::make_unique<Engine::PosixFileSystem>(_gameData.Path());
    Engine::SetFileSystem(_fs.get());
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
    std::filesystem::create_directories(_serverData / "remote-settings");
    DevApi::ServerOptions options;
    options.port = 0;
    options.dataDir = _serverData.Path();
    options.logLine = [this](const std::string& line) {
      std::lock_guard lock(_linesMutex);
      _lines.push_back(line);
    };
    server = std::make_unique<DevApi::Server>(options);
    std::string error;
    ASSERT_TRUE(server->Start(error)) << error;
    Tamsel::QXServerApi::SetBaseUrl("http://127.0.0.1:" + std::to_string(server->Port()) + "/api/");
    Engine::HttpOptions http;
    http.connectTimeout = std::chrono::seconds(2);
    http.totalTimeout = std::chrono::milliseconds(1500);
    Tamsel::QXServerApi::SetHttpOptions(http);
  }
  void TearDown() override {
    server.reset();
    // Answers of this test still on their way must not reach the next one.
    PumpUntil([] { return false; }, std::chrono::milliseconds(20));
    Tamsel::QXServerApi::SetHttpOptions({});
    Engine::SetFileSystem(nullptr);
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
  }

  void WriteSettings(const std::string& id, const std::string& json) {
    TestSupport::WriteFile(_serverData / ("remote-settings/" + id + ".json"), json);
  }
  // The development server's answer to the privacy-status request.
  void WritePrivacyStatus(const std::string& json) {
    TestSupport::WriteFile(_serverData / "privacy.json", json);
  }
  std::string GameFile(const std::string& name) const { return _gameData / name; }
  std::vector<std::string> ServerLines() const {
    std::lock_guard lock(_linesMutex);
    return _lines;
  }

  TestSupport::LogCapture log;
  std::unique_ptr<DevApi::Server> server;

 private:
  TestSupport::TempDir _gameData{"lg-rc-game"};
  TestSupport::TempDir _serverData{"lg-rc-server"};
  std::unique_ptr<Engine::PosixFileSystem> _fs;
  mutable std::mutex _linesMutex;
  std::vector<std::string> _lines;
};

}  // namespace RemoteConfigTest
