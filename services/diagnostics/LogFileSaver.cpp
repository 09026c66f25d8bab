// LogFileSaver: the alert, the file's deletion at creation, the log subscription and the save loop.
#include "services/diagnostics/LogFileSaver.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/diagnostics/CrashReporter.h"
#include "platform/system/Application.h"
#include "services/dialogs/NativePopup.h"

namespace Tamsel {

namespace {

void SaveReported(LogFileSaver& saver) {
  CrashReporter::TryOrReport([&] { saver.SaveNow(); });
}

}  // namespace

LogFileSaver::~LogFileSaver() {
  Unsubscribe();
}

// Absolute, so the alert tells the player where to look whatever folder the game started in.
std::string LogFileSaver::FullPath() const {
  if (_writer) return _writer->path();
  std::filesystem::path path(filePath);
  if (path.is_relative())
    path = std::filesystem::path(Engine::Application::PersistentDataPath()) / path;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return (error ? path : absolute).lexically_normal().string();
}

void LogFileSaver::OnSingletonAwake() {
  const std::string path = FullPath();
  // A file of an earlier run goes; unlink removes a link at the name, never what it points to.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    Logger().LogWarning("Could not delete " + path + ": " + std::strerror(errno));
  _writer = std::make_shared<LogFileWriter>(path);
}

void LogFileSaver::Start() {
  // The alert waits for the first frame: every dialog host of the scene is awake by then.
  CrashReporter::TryOrReport(
      [&] { NativePopup::ShowAlert(std::string(AlertPrefix) + FullPath(), AlertButton); });
}

void LogFileSaver::OnEnable() {
  if (!_writer) return;
  if (!_subscription.active()) {
    // The log calls its listeners under its own lock, and releasing the subscription takes that
    // lock, so no message reaches the writer after Unsubscribe returns; the shared pointer keeps
    // it safe anyway.
    _subscription = Engine::Log::Subscribe([writer = _writer](const Engine::LogMessage& message) {
      LogEntry entry;
      entry.Date = LogEntry::Now();
      entry.Type = message.type;
      entry.Condition = message.exceptionType.empty()
                            ? message.condition
                            : message.exceptionType + ": " + message.condition;
      entry.StackTrace = message.stackTrace;
      writer->Append(std::move(entry));
    });
  }
  // A lambda routine: clang 14 cannot build a namespace-scope coroutine with the fuzzer and
  // address sanitizers and debug information on.
  _saveLoop = StartRoutine([](LogFileSaver& self, float interval) -> Engine::Routine {
    while (true) {
      SaveReported(self);
      co_await Engine::WaitSeconds{interval};
    }
  }(*this, autosaveInterval > 0 ? autosaveInterval : 0));
}

void LogFileSaver::OnDisable() {
  Unsubscribe();
  StopRoutine(_saveLoop);
  _saveLoop = {};
  SaveAndReport();
}

void LogFileSaver::OnApplicationQuit() {
  SaveAndReport();
}

void LogFileSaver::OnSingletonDestroy() {
  Unsubscribe();
  SaveAndReport();
}

void LogFileSaver::Unsubscribe() {
  _subscription.Reset();
}

void LogFileSaver::SaveNow() {
  if (_writer) _writer->SaveNow();
}

void LogFileSaver::SaveAndReport() {
  CrashReporter::TryOrReport([&] { SaveNow(); });
}

}  // namespace Tamsel
