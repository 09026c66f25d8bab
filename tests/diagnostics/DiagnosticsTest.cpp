// Crash reporter records and logger tags.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "platform/diagnostics/CrashReporter.h"
#include "platform/diagnostics/TSLogger.h"
#include "tests/support/LogCapture.h"

namespace {
// An empty class is enough, since the tag test only uses the type's name. The anonymous namespace
// adds a qualifier that must not reach the tag.
class DataManager {};
}  // namespace

using Tamsel::CrashReporter;
using Tamsel::TSLogger;

TEST(CrashReporter, TryOrReportSwallowsAndLogsTypeNameAndMessage) {
  TestSupport::LogCapture log;
  bool returned = false;
  CrashReporter::TryOrReport([] { throw std::invalid_argument("bad width"); });
  // Reached only if the call returns normally; an escaping exception would leave the test before
  // this assignment.
  returned = true;
  ASSERT_TRUE(returned);
  auto messages = log.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].type, Engine::LogType::Exception);
  EXPECT_EQ(messages[0].condition, "std::invalid_argument: bad width");
  EXPECT_NE(messages[0].exceptionType.find("NonFatalException"), std::string::npos);
}

TEST(CrashReporter, TryOrReportCatchesNonStandardErrors) {
  TestSupport::LogCapture log;
  // An int is not derived from std::exception, so a handler for that base alone would let it
  // through.
  CrashReporter::TryOrReport([] { throw 42; });
  EXPECT_EQ(log.Messages().size(), 1u);
}

TEST(CrashReporter, FakeExceptionMessageIsExact) {
  TestSupport::LogCapture log;
  CrashReporter::ReportFakeException("w is null");
  auto messages = log.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].type, Engine::LogType::Exception);
  EXPECT_EQ(messages[0].condition, "w is null");
  EXPECT_NE(messages[0].exceptionType.find("FakeException"), std::string::npos);
}

TEST(CrashReporter, ReportsFromManyThreadsAreSingleRecords) {
  TestSupport::LogCapture log;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      // Four threads of 50 reports each must give exactly 200 records whose condition is "x": a
      // lost, split or merged record changes the count.
      for (int i = 0; i < 50; ++i) CrashReporter::ReportFakeException("x");
    });
  // Joining first means no report is still under way when the count is taken.
  for (auto& t : threads) t.join();
  EXPECT_EQ(log.Count(Engine::LogType::Exception, "x"), 200);
}

TEST(TSLogger, ClassTagIsSimpleName) {
  EXPECT_EQ(TSLogger::Create<DataManager>()->Tag(), "DataManager");
  // The namespace is dropped from a qualified type, while a string given to Create, as below, is
  // the tag as it stands.
  EXPECT_EQ(TSLogger::Create<Tamsel::CrashReporter>()->Tag(), "CrashReporter");
  EXPECT_EQ(TSLogger::Create("Custom")->Tag(), "Custom");
}

TEST(TSLogger, MessagesCarryTagAndLevel) {
  TestSupport::LogCapture log;
  auto logger = TSLogger::Create("Ads");
  logger->LogWarning("slow");
  logger->LogException(std::runtime_error("boom"));
  EXPECT_EQ(log.Count(Engine::LogType::Warning, "[Ads] slow"), 1);
  EXPECT_EQ(log.Count(Engine::LogType::Exception, "[Ads] boom"), 1);
}
