// The medium of one save or load: opens a stream, hands finished bytes to the medium.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "persistence/format/STWStream.h"
#include "persistence/storage/STWSettings.h"

namespace Tamsel::Stowen {

class STWStorage {
 public:
  // The storage of the settings' medium; none for a medium outside the enumeration.
  static std::unique_ptr<STWStorage> Create(const STWSettings& settings);
  // Whether data exists for the settings (always false for the memory medium).
  static bool Exists(const STWSettings& settings);
  // Deletes the data of the settings (nothing for the memory medium).
  static void Delete(const STWSettings& settings);

  virtual ~STWStorage();
  STWStorage(const STWStorage&) = delete;
  STWStorage& operator=(const STWStorage&) = delete;

  const STWSettings& Settings() const { return _settings; }
  // The open stream, or none.
  STWMemoryStream* Stream() const { return _stream.get(); }

  // A new write buffer becomes the stream.
  void OpenForWriting();
  // Opens stored copy number `copy` (0: the data itself; the file medium also has its backup
  // and temporary file, in read order). Returns false when there is no such copy; raises when
  // copy 0 does not exist either. A scrambled version-3 stream is descrambled here.
  bool OpenForReading(std::size_t copy = 0);
  // Hands the written bytes (scrambled when asked) to the medium; the stream is closed also
  // when that fails.
  void Save();
  // Closes an open stream; unsaved bytes are dropped.
  virtual void Dispose();

  // A name for stored copy `copy`, for messages.
  virtual std::string CopyName(std::size_t copy) const;

 protected:
  explicit STWStorage(STWSettings settings) : _settings(std::move(settings)) {}

  // Stores the finished bytes.
  virtual void DoSave(std::span<const std::uint8_t> bytes) = 0;
  // The bytes of stored copy `copy`, or none when there is no such copy.
  virtual std::optional<std::vector<std::uint8_t>> DoCreateReadStream(std::size_t copy) = 0;

 private:
  STWSettings _settings;
  std::unique_ptr<STWMemoryStream> _stream;
  bool _isWriting = false;
};

}  // namespace Tamsel::Stowen
