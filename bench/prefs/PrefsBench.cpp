// Benchmarks of the preferences store: one Set with Sync autosave (a full safe-replace write).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "persistence/game_data/DataManager.h"
#include "persistence/prefs/STWPrefs.h"
#include "persistence/storage/STWFilenameData.h"
#include "platform/Log.h"
#include "platform/base/PosixFileSystem.h"
#include "platform/engine/Scene.h"
#include "tests/support/TempDir.h"

namespace {

using Tamsel::Stowen::STWPrefs;

// A fresh data folder under the temporary folder ($TMPDIR), installed for one benchmark.
class DataFolder {
 public:
  DataFolder() {
    _fs = std::make_unique<Engine::PosixFileSystem>(_path);
    Engine::SetFileSystem(_fs.get());
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
  }
  ~DataFolder() {
    Engine::SetFileSystem(nullptr);
    Tamsel::Stowen::STWFilenameData::ResetPersistentPath();
  }
  std::uintmax_t SizeOf(const std::string& name) const {
    return std::filesystem::file_size(_path + "/" + name);
  }

 private:
  TestSupport::TempDir _dir{"lg-prefs-bench"};
  std::string _path = _dir.Path();
  std::unique_ptr<Engine::PosixFileSystem> _fs;
};

// A store of 20 entries of the kinds the services keep (counters, dates, flags, strings); every
// Set writes the whole table through the temporary file (written with fsync) and a rename.
void BM_SetSync20Entries(benchmark::State& state) {
  DataFolder folder;
  STWPrefs::Settings settings;
  settings.IgnoreExceptions = true;
  STWPrefs prefs("bench_prefs", settings);
  for (int i = 0; i < 5; ++i) {
    prefs.Set<std::int32_t>("counter_" + std::to_string(i), i * 17);
    prefs.Set<std::int64_t>("date_" + std::to_string(i), 1700000000 + i);
    prefs.Set<bool>("flag_" + std::to_string(i), i % 2 == 0);
    prefs.Set<std::string>("text_" + std::to_string(i), "value " + std::to_string(i));
  }
  std::int32_t n = 0;
  for (auto _ : state) {
    prefs.Set<std::int32_t>("counter_2", ++n);
  }
  if (prefs.IsDirty()) state.SkipWithError("a write failed");
  state.counters["file_bytes"] = static_cast<double>(folder.SizeOf("bench_prefs"));
}
BENCHMARK(BM_SetSync20Entries)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// "prefs" after a typical first session: the theme manager stores its index at start, the
// player picks a language and the next font, and solves three puzzles. Each iteration is one
// solved puzzle (grids_solved + 1, one write).
void BM_TypicalGamePrefs(benchmark::State& state) {
  DataFolder folder;
  Engine::Scene scene;
  DataManager& dm = scene.CreateGameObject("DataManager").AddComponent<DataManager>();
  scene.Step(0);
  dm.themeIndex().SetValue(1);
  dm.SetLanguage(static_cast<std::int32_t>(Engine::SystemLanguage::French));
  dm.fontIndex().SetValue(dm.fontIndex().Value() + 1);
  for (int i = 0; i < 3; ++i) dm.totalGridsSolved().SetValue(dm.totalGridsSolved().Value() + 1);
  state.counters["prefs_bytes"] = static_cast<double>(folder.SizeOf(DataManager::FilePrefs));
  for (auto _ : state) {
    dm.totalGridsSolved().SetValue(dm.totalGridsSolved().Value() + 1);
  }
}
BENCHMARK(BM_TypicalGamePrefs)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  Engine::Log::SetStderrMinLevel(Engine::LogType::Warning);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
