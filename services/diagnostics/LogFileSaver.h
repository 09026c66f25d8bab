// LogFileSaver: copies every log line of the run into a file in the data folder.
#pragma once

#include <memory>
#include <string>

#include "platform/Log.h"
#include "platform/engine/AwakeSingleton.h"
#include "services/diagnostics/LogFileWriter.h"

namespace Tamsel {

// When created it deletes the file, so a file holds one run; in its first frame it tells the
// player with an alert where the log goes. While enabled it takes every log message (from any
// thread) and saves the pending lines every autosaveInterval seconds of frame time, when it is
// disabled and when the application quits.
class LogFileSaver final : public AwakeSingleton<LogFileSaver> {
 public:
  // A debugging aid: present only when asked for (--log-file), in every build, so a debug build
  // plays and tests exactly as a release build does.
  static constexpr bool PresentByDefault = false;
  static constexpr const char* AlertPrefix = "WARNING: All logs are saved to ";
  static constexpr const char* AlertButton = "OK";

  std::string filePath = "log.txt";  // relative to the persistent data folder
  float autosaveInterval = 10;       // seconds

  LogFileSaver() = default;
  LogFileSaver(const LogFileSaver& other)
      : AwakeSingleton(other), filePath(other.filePath), autosaveInterval(other.autosaveInterval) {}
  ~LogFileSaver() override;

  // Appends the pending lines to the file; see LogFileWriter::SaveNow.
  void SaveNow();
  // The file's full path (known once the saver woke).
  std::string FullPath() const;
  // Null before the saver woke.
  LogFileWriter* writer() const { return _writer.get(); }

 protected:
  void OnSingletonAwake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnApplicationQuit() override;
  void OnSingletonDestroy() override;

 private:
  void Unsubscribe();
  void SaveAndReport();

  std::shared_ptr<LogFileWriter> _writer;
  Engine::LogSubscription _subscription;
  Engine::RoutineHandle _saveLoop;
};

}  // namespace Tamsel
