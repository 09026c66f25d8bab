// LogFileWriter: the line format, appending in order, errors that keep entries, links and bounds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "services/diagnostics/LogFileWriter.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::LogType;
using Tamsel::LogEntry;
using Tamsel::LogFileWriter;

// Checks how log entries turn into lines of a file and what becomes of the pending list when a
// save succeeds, fails or comes too late for the cap. Entries built here share one fixed date, so
// expected lines differ only in level letter and text. The first test calls the static formatters;
// the others queue with Append, write with SaveNow and then compare the file's text and
// PendingCount. Each of those has its own temporary folder, declared before the writer so that it
// outlives it.
LogEntry Entry(std::string message, LogType type = LogType::Log, std::string stack = {}) {
  LogEntry e;
  e.Date = {2024, 3, 2, 14, 5, 9};
  e.Type = type;
  e.Condition = std::move(message);
  e.StackTrace = std::move(stack);
  return e;
}

TEST(LogFileWriter, EachEntryIsTheDateTheLevelLetterTheMessageAndTheStackTrace) {
  struct Case {
    LogEntry entry;
    std::string line;
  };
  // A stack trace without a final line break gets one, and a trace that already ends in one gets
  // no second. Error and Exception share the letter E, and a value outside the named levels, here
  // 42, gives a question mark instead of failing.
  const std::vector<Case> cases = {
      {Entry("message", LogType::Warning, "at Game.Update()\nat Engine.Step()"),
       "03/02/2024 14:05:09 W/ message\nat Game.Update()\nat Engine.Step()\n"},
      {Entry("a trace that ends in a break", LogType::Error, "at A()\n"),
       "03/02/2024 14:05:09 E/ a trace that ends in a break\nat A()\n"},
      {Entry("no trace", LogType::Log), "03/02/2024 14:05:09 L/ no trace\n"},
      {Entry("asserted", LogType::Assert), "03/02/2024 14:05:09 A/ asserted\n"},
      {Entry("thrown", LogType::Exception), "03/02/2024 14:05:09 E/ thrown\n"},
      {Entry("unnamed level", static_cast<LogType>(42)), "03/02/2024 14:05:09 ?/ unnamed level\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(LogFileWriter::FormatEntry(c.entry), c.line);
  // The order is month, day, year, and the year is padded to four digits: 987 becomes 0987.
  EXPECT_EQ(LogFileWriter::FormatDate({987, 12, 31, 0, 0, 0}), "12/31/0987 00:00:00");
}

TEST(LogFileWriter, SaveNowAppendsThePendingEntriesInOrderAndEmptiesTheList) {
  TestSupport::TempDir dir("lg-logfile");
  LogFileWriter writer(dir / "log.txt");
  writer.SaveNow();  // nothing pending: no file yet
  EXPECT_FALSE(std::filesystem::exists(dir / "log.txt"));
  writer.Append(Entry("one"));
  writer.Append(Entry("two"));
  writer.SaveNow();
  // The list must be empty before "three" is added, or the next save would write "one" and "two" a
  // second time.
  EXPECT_EQ(writer.PendingCount(), 0u);
  writer.Append(Entry("three"));
  writer.SaveNow();
  EXPECT_EQ(
      TestSupport::ReadFile(dir / "log.txt"),
      "03/02/2024 14:05:09 L/ one\n03/02/2024 14:05:09 L/ two\n03/02/2024 14:05:09 L/ three\n");
  // Log lines may hold private data of the player, so the new file must be readable and writable
  // by its owner alone.
  struct stat st {};
  ASSERT_EQ(::stat((dir / "log.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(LogFileWriter, AFailedSaveRaisesAndKeepsEveryEntryPendingInOrder) {
  TestSupport::TempDir dir("lg-logfile");
  // The folder does not exist yet, so the first save cannot create the file. Constructing the
  // writer must still work.
  const std::string folder = dir / "later";
  LogFileWriter writer(folder + "/log.txt");
  writer.Append(Entry("first"));
  writer.Append(Entry("second"));
  EXPECT_THROW(writer.SaveNow(), std::system_error);
  EXPECT_EQ(writer.PendingCount(), 2u);
  // Added after the failure, so it must land behind the two entries that were kept. The same
  // writer then succeeds once the folder exists.
  writer.Append(Entry("third"));
  std::filesystem::create_directory(folder);
  writer.SaveNow();
  EXPECT_EQ(TestSupport::ReadFile(folder + "/log.txt"),
            "03/02/2024 14:05:09 L/ first\n03/02/2024 14:05:09 L/ second\n03/02/2024 14:05:09 L/ "
            "third\n");
}

// Another user's link at the name must not make the game append to the file it points to, and
// a FIFO must not stall it.
TEST(LogFileWriter, ALinkOrAFifoAtTheNameIsRefusedAndLeftAlone) {
  TestSupport::TempDir dir("lg-logfile");
  TestSupport::WriteFile(dir / "precious", "keep");
  // The link's target exists and is writable, so an ordinary open would follow the link and append
  // to it without any error.
  ASSERT_EQ(::symlink((dir / "precious").c_str(), (dir / "log.txt").c_str()), 0);
  LogFileWriter writer(dir / "log.txt");
  writer.Append(Entry("line"));
  EXPECT_THROW(writer.SaveNow(), std::system_error);
  EXPECT_EQ(TestSupport::ReadFile(dir / "precious"), "keep");
  EXPECT_EQ(writer.PendingCount(), 1u);

  LogFileWriter fifoWriter(dir / "fifo");
  // Opening a FIFO for writing normally waits for a reader, and there is none here, so a blocking
  // open would hang the test. It is made after the writer, which shows that the check happens at
  // save time.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fifoWriter.Append(Entry("line"));
  EXPECT_THROW(fifoWriter.SaveNow(), std::system_error);
  EXPECT_EQ(fifoWriter.PendingCount(), 1u);
}

TEST(LogFileWriter, TooManyPendingMessagesAreCountedAndLongTextsCut) {
  TestSupport::TempDir dir("lg-logfile");
  LogFileWriter writer(dir / "log.txt");
  // Five entries more than the cap: the count stops at MaxPendingEntries and the five newest are
  // dropped.
  for (std::size_t i = 0; i < LogFileWriter::MaxPendingEntries + 5; ++i) writer.Append(Entry("m"));
  EXPECT_EQ(writer.PendingCount(), LogFileWriter::MaxPendingEntries);
  writer.Append(Entry(std::string(LogFileWriter::MaxTextBytes + 100, 'x')));  // dropped too
  writer.SaveNow();
  writer.Append(Entry(std::string(LogFileWriter::MaxTextBytes + 100, 'y')));
  writer.SaveNow();
  const std::string text = TestSupport::ReadFile(dir / "log.txt");
  const std::string firstLine = text.substr(0, text.find('\n'));
  // The notice counts the five from the loop and the long one after it, 5 + 1 = 6, and stands
  // before the entries that were kept.
  EXPECT_NE(firstLine.find("W/ 6 log messages"), std::string::npos) << firstLine;
  // The cut keeps MaxTextBytes bytes and adds three dots, so the last 100 of the y's are gone.
  const std::string lastLine =
      "03/02/2024 14:05:09 L/ " + std::string(LogFileWriter::MaxTextBytes, 'y') + "...\n";
  EXPECT_EQ(text.substr(text.size() - lastLine.size()), lastLine);
}

// Run under ThreadSanitizer (-fsanitize=thread) once: no race is reported.
TEST(LogFileWriter, EntriesFromManyThreadsWhileSavingAreEachWrittenOnce) {
  TestSupport::TempDir dir("lg-logfile");
  LogFileWriter writer(dir / "log.txt");
  constexpr int Threads = 8, PerThread = 1000;
  std::atomic<int> running{Threads};
  std::vector<std::thread> threads;
  for (int t = 0; t < Threads; ++t) {
    // The number t is captured by value because the loop changes it while the thread is running.
    threads.emplace_back([&, t] {
      for (int i = 0; i < PerThread; ++i)
        writer.Append(Entry("t" + std::to_string(t) + " n" + std::to_string(i)));
      --running;
    });
  }
  while (running > 0) writer.SaveNow();
  for (auto& th : threads) th.join();
  // Entries appended after the loop's last save are still pending, so one more save is needed once
  // all threads have ended.
  writer.SaveNow();
  const std::string text = TestSupport::ReadFile(dir / "log.txt");
  std::vector<int> next(Threads, 0);
  std::size_t lines = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    ASSERT_NE(end, std::string::npos);
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    ++lines;
    int t = -1, n = -1;
    ASSERT_EQ(std::sscanf(line.c_str(), "03/02/2024 14:05:09 L/ t%d n%d", &t, &n), 2) << line;
    // Guards the index into next below.
    ASSERT_TRUE(t >= 0 && t < Threads);
    // Each thread's lines come once each, in the order it logged them.
    EXPECT_EQ(n, next[t]++);
  }
  // Together with the order check, a total of 8 * 1000 = 8000 lines rules out lost and doubled
  // entries.
  EXPECT_EQ(lines, static_cast<std::size_t>(Threads * PerThread));
}

}  // namespace
