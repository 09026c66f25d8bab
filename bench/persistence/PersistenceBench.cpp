// Save and load of a 50-entry keyed table and of a 20 x 20 saved game, on file and memory media.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "persistence/format/STWData.h"
#include "persistence/format/STWReader.h"
#include "persistence/format/STWWriter.h"
#include "persistence/storage/STW.h"
#include "persistence/storage/STWFilenameData.h"
#include "persistence/storage/STWMemoryStorage.h"
#include "persistence/types/SavedGame.h"
#include "platform/base/PosixFileSystem.h"
#include "tests/support/TempDir.h"

using namespace Tamsel::Stowen;

namespace {

// A data folder under the system's temporary folder for the whole run.
class DataFolder {
 public:
  // The global file system is set as a raw pointer, so this object keeps ownership and has to
  // outlive its use.
  DataFolder() {
    _fs = std::make_unique<Engine::PosixFileSystem>(_path);
    Engine::SetFileSystem(_fs.get());
    STWFilenameData::ResetPersistentPath();
  }
  // The destructor body runs before the members are destroyed, so the global pointer is cleared
  // while _fs still exists.
  ~DataFolder() { Engine::SetFileSystem(nullptr); }

 private:
  // The declaration order matters: _path is initialised from _dir, and the folder object is
  // destroyed last, after the file system that uses it.
  TestSupport::TempDir _dir{"lg-stw-bench"};
  std::string _path = _dir.Path();
  std::unique_ptr<Engine::PosixFileSystem> _fs;
};

// Created on the first call and kept until the program exits, so the file benchmarks share one
// folder. Each of them calls this before saving or loading; the memory benchmarks do not.
DataFolder& Folder() {
  static DataFolder folder;
  return folder;
}

// 50 entries of the kinds the stores hold: numbers, flags, texts, a few lists and colours.
STWData MixedTable() {
  STWData data;
  // 50 is 6 * 8 + 2, so kinds 0 and 1 occur seven times and the others six. The values depend only
  // on i, which gives each run the same table.
  for (int i = 0; i < 50; ++i) {
    const std::string key = "entry_" + std::to_string(i);
    switch (i % 8) {
      case 0:
        data.Add(key, std::int32_t{i * 1000});
        break;
      case 1:
        data.Add(key, std::int64_t{1700000000} + i);
        break;
      case 2:
        data.Add(key, 0.25 * i);
        break;
      case 3:
        // Here i is 3, 11, 19, 27, 35 or 43, so the flag is true for 3 and 27 only.
        data.Add(key, i % 3 == 0);
        break;
      case 4:
        data.Add(key, std::string("value number ") + std::to_string(i));
        break;
      case 5:
        data.Add(key, std::vector<float>{1.5f, 2.5f, 3.5f, float(i)});
        break;
      case 6:
        data.Add(key, Color{0.1f, 0.2f, 0.3f, 1});
        break;
      default:
        data.Add(key, std::map<std::string, std::int32_t>{{"a", i}, {"b", -i}});
        break;
    }
  }
  return data;
}

// A 20 x 20 puzzle with 40 words of 3 to 10 letters.
SavedGame Game() {
  SavedGame g;
  g.Width = 20;
  g.Height = 20;
  g.Language = "en";
  // One letter per cell, 400 for 20 x 20. As 7 and 26 share no factor, all 26 letters appear
  // before the sequence repeats: A, H, O, V, C and so on.
  for (int i = 0; i < 400; ++i) g.Letters += static_cast<char>('A' + (i * 7) % 26);
  g.TimeElapsed = 321.5f;
  for (int w = 0; w < 40; ++w) {
    SavedGame_WordData word;
    word.Color = {0.2f, 0.4f, 0.6f, 1};
    word.Found = w % 2 == 0;
    const int length = 3 + w % 8;
    // A word stays in one row and wraps at the right edge: word 19 has 6 cells in row 57 % 20 =
    // 17, with columns 19, 0, 1, 2, 3, 4.
    for (int c = 0; c < length; ++c) word.Cells.push_back({(w + c) % 20, (w * 3) % 20});
    g.Words.push_back(std::move(word));
  }
  return g;
}

void SaveTable(const STWSettings& settings, const STWData& data) {
  STWWriter writer(settings);
  writer.WriteAll(data);
  writer.Save();
}

void BM_SaveTable50_File(benchmark::State& state) {
  Folder();
  // Built outside the loop so that only writing is timed.
  const STWData data = MixedTable();
  for (auto _ : state) SaveTable(STWSettings("bench_table"), data);
}

void BM_LoadTable50_File(benchmark::State& state) {
  Folder();
  // Puts the table on disk before timing starts, so the loop has something to load.
  SaveTable(STWSettings("bench_table"), MixedTable());
  for (auto _ : state) {
    STWData data;
    STWReader::ReadFirstClean(STWSettings("bench_table"),
                              [&](STWReader& r) { data = r.ReadAll(); });
    benchmark::DoNotOptimize(data);
  }
}

void BM_SaveGame20x20_File(benchmark::State& state) {
  Folder();
  const SavedGame game = Game();
  for (auto _ : state) STW::Save(game, "bench_game");
}

void BM_LoadGame20x20_File(benchmark::State& state) {
  Folder();
  STW::Save(Game(), "bench_game");
  for (auto _ : state) benchmark::DoNotOptimize(STW::Load<SavedGame>("bench_game"));
}

STWSettings Memory() {
  STWSettings s("bench_memory");
  s.saveLocation = STWSettings::SaveLocation::Memory;
  return s;
}

// Runs body on a memory writer and returns the bytes by value, so they outlive the writer. The
// static_cast is unchecked and relies on the settings coming from Memory().
std::vector<std::uint8_t> Encoded(const std::function<void(STWWriter&)>& body) {
  STWWriter writer(Memory());
  body(writer);
  writer.Save();
  return *static_cast<STWMemoryStorage&>(writer.Storage()).Contents();
}

void BM_EncodeTable50_Memory(benchmark::State& state) {
  const STWData data = MixedTable();
  for (auto _ : state) benchmark::DoNotOptimize(Encoded([&](STWWriter& w) { w.WriteAll(data); }));
}

void BM_DecodeTable50_Memory(benchmark::State& state) {
  STWSettings s = Memory();
  // Encoding happens once, untimed; each iteration then creates a new reader over the same bytes,
  // so its creation is part of the measured time.
  s.byteContents = Encoded([](STWWriter& w) { w.WriteAll(MixedTable()); });
  for (auto _ : state) benchmark::DoNotOptimize(STWReader::Create(s)->ReadAll());
}

void BM_EncodeGame20x20_Memory(benchmark::State& state) {
  const SavedGame game = Game();
  for (auto _ : state)
    benchmark::DoNotOptimize(Encoded([&](STWWriter& w) { w.Write(game, false); }));
}

void BM_DecodeGame20x20_Memory(benchmark::State& state) {
  STWSettings s = Memory();
  s.byteContents = Encoded([](STWWriter& w) { w.Write(Game(), false); });
  for (auto _ : state) benchmark::DoNotOptimize(STWReader::Create(s)->Read<SavedGame>());
}

// These registrations run during static initialisation, before main; a benchmark function without
// one would not run.
BENCHMARK(BM_SaveTable50_File)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadTable50_File)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveGame20x20_File)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadGame20x20_File)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeTable50_Memory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeTable50_Memory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeGame20x20_Memory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeGame20x20_Memory)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
