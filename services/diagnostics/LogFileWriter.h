// LogFileWriter: log entries pending from any thread, appended to the log file by SaveNow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include "platform/Log.h"

namespace Tamsel {

struct LogEntry {
  // A local date and time, to the second.
  struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  };

  LocalDateTime Date;
  Engine::LogType Type = Engine::LogType::Log;
  std::string Condition;   // the message
  std::string StackTrace;  // may be empty

  // The local time now.
  static LocalDateTime Now();
};

// The one lock guards the pending list; Append (any thread) and SaveNow share it, and neither
// writes the file or logs while holding it. Bounded: at most MaxPendingEntries wait (further
// messages are counted and the count is written instead), each text is cut at MaxTextBytes, and
// one run's file stops growing at MaxFileBytes with a closing note.
class LogFileWriter {
 public:
  static constexpr std::size_t MaxPendingEntries = 10000;
  static constexpr std::size_t MaxTextBytes = 16 * 1024;
  static constexpr std::uint64_t MaxFileBytes = 64ull * 1024 * 1024;

  explicit LogFileWriter(std::string path);
  LogFileWriter(const LogFileWriter&) = delete;
  LogFileWriter& operator=(const LogFileWriter&) = delete;

  const std::string& path() const { return _path; }

  // Any thread.
  void Append(LogEntry entry);
  // Appends the pending entries, in order, to the file and takes them off the list. The file is
  // opened for appending without following a link at its name, and must be a regular file. An
  // error is raised (std::system_error) after the file is closed; the entries not written stay
  // pending, ahead of those appended meanwhile. One caller at a time.
  void SaveNow();

  std::size_t PendingCount() const;

  // "MM/dd/yyyy HH:mm:ss"
  static std::string FormatDate(const LogEntry::LocalDateTime& date);
  // The date, a space, the level's first letter ('?' without one), "/ ", the message and a line
  // break; then the stack trace, ending in a line break, when there is one.
  static std::string FormatEntry(const LogEntry& entry);

 private:
  std::string _path;
  mutable std::mutex _mutex;
  std::deque<LogEntry> _pending;  // guarded by _mutex
  std::size_t _dropped = 0;       // guarded by _mutex
  std::mutex _saving;             // one SaveNow at a time
  std::uint64_t _fileBytes = 0;   // under _saving
  bool _fileFull = false;         // under _saving
};

}  // namespace Tamsel
