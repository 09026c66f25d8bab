// LogFileService: whether this run keeps a log file, and adding its saver to the scene.
#pragma once

#include <optional>

#include "app/services/ILogFileService.h"

namespace Tamsel {

// Present when `requested` says so (--log-file / --no-log-file), else as the build's default
// (LogFileSaver::PresentByDefault).
class LogFileService final : public ILogFileService {
 public:
  explicit LogFileService(std::optional<bool> requested);

  bool IsPresent() const override { return _present; }
  void AddToScene(Engine::Scene& scene) override;

 private:
  bool _present;
};

}  // namespace Tamsel
