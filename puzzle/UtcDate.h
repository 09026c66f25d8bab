// UtcDate: a calendar date in UTC, from Unix seconds, as "YYYY-MM-DD" and as a day number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tamsel::WordSearch {

struct UtcDate {
  int year = 1970;
  int month = 1;  // 1-12
  int day = 1;    // 1-31

  // The date of a Unix time (seconds since 1970-01-01 00:00 UTC; negative before it).
  static UtcDate FromUnixSeconds(std::int64_t seconds);
  // The date of a day number (days since 1970-01-01).
  static UtcDate FromDayNumber(std::int64_t days);
  // "YYYY-MM-DD" with a real date of the years 1-9999; none otherwise.
  static std::optional<UtcDate> Parse(std::string_view text);

  std::int64_t DayNumber() const;
  std::string ToString() const;

  bool operator==(const UtcDate&) const = default;
};

}  // namespace Tamsel::WordSearch
