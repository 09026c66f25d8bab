// LogFileWriter: the guarded pending list, the line format and the bounded, link-refusing append.
#include "services/diagnostics/LogFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <utility>
#include <vector>

namespace Tamsel {

namespace {

// Collects log entries in memory and writes them to the file in batches. Append shortens the texts
// and queues the entry under _mutex; SaveNow swaps the whole queue out under that lock and formats
// and writes after releasing it, so Append does not wait for the disk. _saving is held for the
// whole save and is taken before _mutex, which keeps batches in order. Entries that could not be
// written return to the front of the queue for the next save.
std::string Cut(std::string text) {
  if (text.size() > LogFileWriter::MaxTextBytes) {
    // The limit does not count the dots: a text of 20000 bytes ends up with 16384 + 3 = 16387.
    text.resize(LogFileWriter::MaxTextBytes);
    text += "...";
  }
  return text;
}

// Writes all of `bytes`; false with errno set when the file refuses.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write may take fewer bytes than offered, so the loop goes on with the remainder.
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A zero result sets no errno and would repeat forever, so it is turned into an error here.
    if (n == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

class File {
 public:
  explicit File(const std::string& path) {
    // O_NONBLOCK keeps a FIFO planted at the name from stalling the game; it is refused below.
    _fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK,
                 0600);
    if (_fd < 0) throw std::system_error(errno, std::generic_category(), "log file " + path);
    struct stat st {};
    // A constructor that throws gets no destructor call, so the descriptor has to be closed by
    // hand before the throw.
    if (::fstat(_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(_fd);
      _fd = -1;
      throw std::system_error(EINVAL, std::generic_category(),
                              "log file " + path + " is not a regular file");
    }
  }
  ~File() {
    if (_fd >= 0) ::close(_fd);
  }
  // Closes now; an error of close is raised.
  void Close(const std::string& path) {
    // The member is cleared before close, so the destructor does not close the same number again,
    // even when this close fails.
    const int fd = std::exchange(_fd, -1);
    if (fd >= 0 && ::close(fd) != 0)
      throw std::system_error(errno, std::generic_category(), "log file " + path);
  }
  int fd() const { return _fd; }

 private:
  int _fd = -1;
};

}  // namespace

LogEntry::LocalDateTime LogEntry::Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

LogFileWriter::LogFileWriter(std::string path) : _path(std::move(path)) {}

void LogFileWriter::Append(LogEntry entry) {
  entry.Condition = Cut(std::move(entry.Condition));
  entry.StackTrace = Cut(std::move(entry.StackTrace));
  std::lock_guard lock(_mutex);
  // When the list is full the new entry is the one given up; the older ones stay.
  if (_pending.size() >= MaxPendingEntries) {
    ++_dropped;
    return;
  }
  _pending.push_back(std::move(entry));
}

std::size_t LogFileWriter::PendingCount() const {
  std::lock_guard lock(_mutex);
  return _pending.size();
}

std::string LogFileWriter::FormatDate(const LogEntry::LocalDateTime& d) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", d.month, d.day, d.year, d.hour,
                d.minute, d.second);
  return text;
}

std::string LogFileWriter::FormatEntry(const LogEntry& entry) {
  const std::string_view level = Engine::LogTypeName(entry.Type);
  std::string out = FormatDate(entry.Date);
  out += ' ';
  out += level.empty() ? '?' : level.front();
  out += "/ ";
  out += entry.Condition;
  out += '\n';
  if (!entry.StackTrace.empty()) {
    out += entry.StackTrace;
    if (out.back() != '\n') out += '\n';
  }
  return out;
}

void LogFileWriter::SaveNow() {
  std::lock_guard saving(_saving);
  std::deque<LogEntry> batch;
  std::size_t dropped = 0;
  {
    std::lock_guard lock(_mutex);
    batch.swap(_pending);
    dropped = std::exchange(_dropped, 0);
  }
  // The count was already reset, so from here the note carries it; if the save fails, the note is
  // requeued like an ordinary entry.
  if (dropped > 0) {
    LogEntry note;
    note.Date = LogEntry::Now();
    note.Type = Engine::LogType::Warning;
    note.Condition = std::to_string(dropped) +
                     " log messages came faster than they could be saved and are missing";
    batch.push_front(std::move(note));
  }
  if (batch.empty()) return;
  // The swap has already emptied the list, so discarding the batch here keeps memory from filling
  // after the limit.
  if (_fileFull) return;  // the run's file is at its limit: nothing more is kept

  std::error_code error;
  std::size_t written = 0;
  try {
    File file(_path);
    for (; written < batch.size(); ++written) {
      std::string text = FormatEntry(batch[written]);
      if (_fileBytes + text.size() > MaxFileBytes) {
        LogEntry last;
        last.Date = LogEntry::Now();
        last.Type = Engine::LogType::Warning;
        last.Condition =
            "The log file reached its size limit; later messages of this run are not saved";
        const std::string note = FormatEntry(last);
        if (WriteAll(file.fd(), note)) _fileBytes += note.size();
        _fileFull = true;
        // Counts the rest as handled, so a failing close below does not put it back in the queue.
        written = batch.size();
        break;
      }
      // written still indexes the entry that failed, so that entry and those after it are
      // requeued.
      if (!WriteAll(file.fd(), text)) {
        error = std::error_code(errno, std::generic_category());
        break;
      }
      _fileBytes += text.size();
    }
    file.Close(_path);
  } catch (const std::system_error& e) {
    // An earlier write error wins over the close error that may follow it. If opening failed,
    // written is 0 and the whole batch goes back.
    if (!error) error = e.code();
  }
  if (!error) return;
  {
    // What was not written goes back ahead of what came meanwhile.
    std::lock_guard lock(_mutex);
    // Going backwards keeps the order: with 5 entries and 2 written, indexes 4, 3, 2 are pushed to
    // the front, leaving 2, 3, 4.
    for (std::size_t i = batch.size(); i > written; --i)
      _pending.push_front(std::move(batch[i - 1]));
    // Trimming takes the newest entries and counts them, so the next save reports them.
    while (_pending.size() > MaxPendingEntries) {
      _pending.pop_back();
      ++_dropped;
    }
  }
  throw std::system_error(error, "log file " + _path);
}

}  // namespace Tamsel
