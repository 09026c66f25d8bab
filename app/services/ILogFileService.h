// ILogFileService: the log file saver as the scene set-up adds it; absent default.
#pragma once

#include "app/services/IService.h"

namespace Tamsel {

// AddToScene adds the saver's object when present; the registry puts this service first, so
// that the saver wakes first and keeps the start-up's lines too.
class ILogFileService : public IService {
 public:
  // Whether this run copies the log into a file.
  virtual bool IsPresent() const = 0;
};

// No log file.
class NoLogFileService : public ILogFileService {
 public:
  bool IsPresent() const override { return false; }
};

}  // namespace Tamsel
