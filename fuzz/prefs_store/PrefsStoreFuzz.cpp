// Fuzz target: a preferences store opened over any file bytes, saved, and opened again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "persistence/prefs/STWPrefs.h"
#include "persistence/storage/STWFilenameData.h"
#include "platform/Log.h"
#include "tests/prefs/MemoryFileSystem.h"

using Tamsel::Stowen::STWPrefs;

namespace {

PrefsTest::MemoryFileSystem& FileSystem() {
  return PrefsTest::InstalledMemoryFileSystem();
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "prefs store broken: %s\n", what);
  std::abort();
}

}  // namespace

// Input: one mode byte (bit 0 scrambled, bit 1 discard invalid files as the service stores do),
// then the store file's bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PrefsTest::MemoryFileSystem& fs = FileSystem();
  fs.files.clear();
  STWPrefs::Settings settings;
  settings.IgnoreExceptions = true;
  if (size > 0) {
    if (data[0] & 1) settings.EncryptionType = STWPrefs::EncryptionType::Obfuscation;
    settings.DiscardFileOnInvalidData = (data[0] & 2) != 0;
    fs.files["/data/store"].assign(data + 1, data + size);
  }

  // With errors ignored, opening never fails, whatever the file holds.
  STWPrefs prefs("store", settings);
  prefs.Set<std::int32_t>("fuzz_marker", 1);
  if (prefs.IsDirty()) return 0;  // a loaded value that cannot be written again (reported)

  // What was written reads back as the same table: saving it again gives the same bytes.
  const std::vector<std::uint8_t> first = fs.files["/data/store"];
  STWPrefs again("store", settings);
  if (again.Data().Count() != prefs.Data().Count()) Fail("entry count");
  if (again.Get<std::int32_t>("fuzz_marker", 0) != 1) Fail("marker");
  again.Set<std::int32_t>("fuzz_marker", 1);
  if (again.IsDirty()) Fail("second write");
  if (fs.files["/data/store"] != first) Fail("bytes differ after a reload");
  return 0;
}
