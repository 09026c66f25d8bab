// ILogFileService: the log file saver as the scene set-up adds it; absent default.
#pragma once

namespace Engine {
class Scene;
}

namespace Tamsel {

class ILogFileService {
 public:
  virtual ~ILogFileService() = default;
  // Whether this run copies the log into a file.
  virtual bool IsPresent() const = 0;
  // When present, adds the saver's object to `scene`; called before any other object is made,
  // so that the saver wakes first and keeps the start-up's lines too.
  virtual void AddSaver(Engine::Scene& scene) = 0;
};

// No log file.
class NoLogFileService : public ILogFileService {
 public:
  bool IsPresent() const override { return false; }
  void AddSaver(Engine::Scene&) override {}
};

}  // namespace Tamsel
