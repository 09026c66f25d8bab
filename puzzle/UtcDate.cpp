// UtcDate: the proleptic Gregorian calendar over day numbers (days from civil and back).
#include "puzzle/UtcDate.h"

#include <cstdio>

namespace Tamsel::WordSearch {

namespace {

bool IsLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m indexes the table unchecked, so it must already be 1-12.
int DaysIn(int y, int m) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Floor division, so dates before 1970 land on the right day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  // Division truncates towards zero, so a remainder with unlike signs takes off one more: second
  // -1 gives day -1, not 0.
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

UtcDate UtcDate::FromUnixSeconds(std::int64_t seconds) {
  return FromDayNumber(FloorDiv(seconds, 86400));
}

// Eras of 400 years (146097 days) starting on 1 March, so the leap day ends each year.
UtcDate UtcDate::FromDayNumber(std::int64_t days) {
  // Counts from 1 March of year 0 instead of 1970-01-01. Day 0 gives z = 719468, era 4, doe
  // 135080, yoe 369, doy 306 and mp 10: 1 January 1970.
  const std::int64_t z = days + 719468;
  const std::int64_t era = FloorDiv(z, 146097);
  const std::int64_t doe = z - era * 146097;
  // Takes out the leap days passed so far, so that dividing by 365 cannot run over: the era's last
  // day, 146096, gives 399, not 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0; five in a row from there hold 153 days.
  const std::int64_t mp = (5 * doy + 2) / 153;
  UtcDate d;
  d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2 ? 1 : 0));
  return d;
}

std::int64_t UtcDate::DayNumber() const {
  // January and February belong to the year that began the March before, as in FromDayNumber.
  const std::int64_t y = year - (month <= 2 ? 1 : 0);
  const std::int64_t era = FloorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;
  const std::int64_t mp = month > 2 ? month - 3 : month + 9;
  const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

std::optional<UtcDate> UtcDate::Parse(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto number = [&text](std::size_t at, std::size_t count) {
    int n = 0;
    for (std::size_t i = at; i < at + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return -1;
      n = n * 10 + (text[i] - '0');
    }
    return n;
  };
  UtcDate d{number(0, 4), number(5, 2), number(8, 2)};
  // A non-digit came back as -1 and fails the tests against 1; the month is tested before DaysIn
  // indexes with it.
  if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysIn(d.year, d.month))
    return std::nullopt;
  return d;
}

std::string UtcDate::ToString() const {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

}  // namespace Tamsel::WordSearch
