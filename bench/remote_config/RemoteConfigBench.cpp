// Benchmarks of remote configuration: a cold start reading 50 stored values, and one fetch round
// trip.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "apps/lettergrove-api/DevApiServer.h"
#include "persistence/storage/STWFilenameData.h"
#include "platform/Log.h"
#include "platform/base/PosixFileSystem.h"
#include "platform/system/MainQueue.h"
#include "services/remote_config/IRemoteConfigExtensions.h"
#include "services/remote_config/QXRemoteConfig.h"
#include "services/remote_config/QXServerApi.h"
#include "tests/support/TempDir.h"

namespace {

using Tamsel::QXRemoteConfig;

// Times remote configuration against an HTTP server started by the benchmark itself. Setup writes
// the server's JSON, installs a temporary file system for the client and points the API base URL
// at the server. FetchAndWait starts a fetch and pumps the main queue until the update event. The
// cold-start case fetches once before timing, then constructs a new configuration per iteration
// from what that fetch left behind, while the round-trip case keeps one object and times the
// fetch.
constexpr int ValueCount = 50;

// A game data folder and a development server with 50 values for the id "bench".
class Setup {
 public:
  Setup() : _fs(_game.Path()) {
    Engine::Log::SetStderrEnabled(false);
    Engine::SetFileSystem(&_fs);
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
    std::filesystem::create_directories(_serverData / "remote-settings");
    std::ofstream file(_serverData / "remote-settings/bench.json");
    file << "{";
    // Entry i holds i * 7 followed by ",3", so key_2 is "14,3"; the leading comma is left out for
    // the first entry.
    for (int i = 0; i < ValueCount; ++i)
      file << (i ? "," : "") << "\"key_" << i << "\": \"" << i * 7 << ",3\"";
    file << "}";
    file.close();
    DevApi::ServerOptions options;
    // Port 0 lets the system pick a free port, so the base URL can be built only after Start, from
    // Port().
    options.port = 0;
    options.dataDir = _serverData.Path();
    options.logLine = [](const std::string&) {};
    _server = std::make_unique<DevApi::Server>(options);
    std::string error;
    if (!_server->Start(error)) std::abort();
    Tamsel::QXServerApi::SetBaseUrl("http://127.0.0.1:" + std::to_string(_server->Port()) +
                                    "/api/");
  }
  ~Setup() {
    _server.reset();
    // The global pointer must be cleared here, because _fs is destroyed right after this body.
    Engine::SetFileSystem(nullptr);
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
  }

  // Fetches with a forced interval of 0 and drains the main queue until the update arrives.
  static bool FetchAndWait(QXRemoteConfig& config) {
    bool updated = false;
    // Subscribing before the fetch means the update cannot be missed; being declared after the
    // flag it writes, the subscription is destroyed first.
    const Tamsel::Subscription subscription =
        config.ConfigUpdated().Subscribe([&] { updated = true; });
    config.FetchAndUpdate(std::chrono::seconds(0));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!updated && std::chrono::steady_clock::now() < end) {
      Engine::MainQueue::Drain();
      std::this_thread::yield();
    }
    return updated;
  }

 private:
  TestSupport::TempDir _game{"lg-rc-bench"};
  TestSupport::TempDir _serverData{"lg-rc-bench-server"};
  Engine::PosixFileSystem _fs;
  std::unique_ptr<DevApi::Server> _server;
};

void BM_ColdStartRead50Values(benchmark::State& state) {
  Setup setup;
  {
    QXRemoteConfig first("bench", 42, "1.0");
    if (!Setup::FetchAndWait(first)) state.SkipWithError("no answer");
  }
  for (auto _ : state) {
    QXRemoteConfig config("bench", 42, "1.0");
    std::int64_t sum = 0;
    for (int i = 0; i < ValueCount; ++i) {
      const std::string key = "key_" + std::to_string(i);
      // front() needs a non-empty list, so the values must have arrived in the fetch above; a
      // failed fetch skips this loop.
      sum += Tamsel::IRemoteConfigExtensions::GetStringAsIntArray(config, key, {}).front();
      sum += config.GetLong(key, 1);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ColdStartRead50Values)->Unit(benchmark::kMicrosecond);

void BM_FetchRoundTrip(benchmark::State& state) {
  Setup setup;
  QXRemoteConfig config("bench", 42, "1.0");
  for (auto _ : state) {
    if (!Setup::FetchAndWait(config)) state.SkipWithError("no answer");
  }
}
BENCHMARK(BM_FetchRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
