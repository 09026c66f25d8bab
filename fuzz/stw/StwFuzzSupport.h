// Shared parts of the save-file fuzz targets: input layout, settings and the round-trip check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "persistence/format/STWReader.h"
#include "persistence/format/STWWriter.h"
#include "persistence/storage/STWMemoryStorage.h"
#include "platform/Log.h"

namespace StwFuzz {

using Bytes = std::vector<std::uint8_t>;

// Input: one mode byte (bit 0 scrambled, bit 1 legacy single-value header, bits 2.. a selector),
// then the file's bytes.
struct Input {
  Tamsel::Stowen::STWSettings settings{"fuzz"};
  unsigned selector = 0;
};

inline Input Decode(const std::uint8_t* data, std::size_t size) {
  Input in;
  in.settings.saveLocation = Tamsel::Stowen::STWSettings::SaveLocation::Memory;
  if (size == 0) {
    in.settings.byteContents = Bytes{};
    return in;
  }
  const std::uint8_t mode = data[0];
  if (mode & 1)
    in.settings.encryptionType = Tamsel::Stowen::STWSettings::EncryptionType::Obfuscation;
  in.settings.LegacyCompatMode = (mode & 2) != 0;
  in.selector = mode >> 2;
  in.settings.byteContents = Bytes(data + 1, data + size);
  return in;
}

// The log stays quiet: the legacy reader logs every record it skips.
inline void Quiet() {
  static const bool once = [] {
    Engine::Log::SetStderrEnabled(false);
    return true;
  }();
  (void)once;
}

inline Bytes WriteV3(const std::function<void(Tamsel::Stowen::STWWriter&)>& body) {
  Tamsel::Stowen::STWSettings s("fuzz-out");
  s.saveLocation = Tamsel::Stowen::STWSettings::SaveLocation::Memory;
  Tamsel::Stowen::STWWriter writer(s);
  body(writer);
  writer.Save();
  return *static_cast<Tamsel::Stowen::STWMemoryStorage&>(writer.Storage()).Contents();
}

inline std::unique_ptr<Tamsel::Stowen::STWReader> ReaderOver(const Bytes& bytes) {
  Tamsel::Stowen::STWSettings s("fuzz-in");
  s.saveLocation = Tamsel::Stowen::STWSettings::SaveLocation::Memory;
  s.byteContents = bytes;
  return Tamsel::Stowen::STWReader::Create(s);
}

[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "round trip broken: %s\n", what);
  std::abort();
}

}  // namespace StwFuzz
