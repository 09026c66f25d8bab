// Shared set-up of the usage and analytics tests: a fresh data folder and clean engine state.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "persistence/storage/STWFilenameData.h"
#include "platform/FileSystem.h"
#include "platform/base/PosixFileSystem.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/system/MainQueue.h"
#include "services/usage/TSLData.h"
#include "tests/support/Frames.h"
#include "tests/support/TempDir.h"

namespace UsageTest {

// Each test gets an empty data folder installed as the process file system.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs = std::make_unique<Engine::PosixFileSystem>(root);
    Engine::SetFileSystem(fs.get());
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
    Engine::MainQueue::Drain();
    Engine::Time::Reset();
    Engine::InputFeed::Reset();
  }
  void TearDown() override {
    Engine::MainQueue::Drain();
    Engine::SetFileSystem(nullptr);
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
  }

  std::string PathOf(const std::string& name) const { return root + "/" + name; }
  bool OnDisk(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }

  TestSupport::TempDir _dir{"lg-usage"};
  const std::string root = _dir.Path();
  std::unique_ptr<Engine::PosixFileSystem> fs;
};

}  // namespace UsageTest
