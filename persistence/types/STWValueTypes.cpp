// Text forms of decimals and dates.
#include "persistence/types/STWValueTypes.h"

#include <cstdio>

namespace Tamsel::Stowen {

// Turns a decimal's coefficient and a date's tick count into text with integer arithmetic alone,
// so no digit is lost to rounding. Neither method checks its value first: the date layout holds
// for ticks from 0 to MaxTicks.
std::string Decimal::ToString() const {
  // The 96-bit coefficient, divided by 10 word by word (high word first).
  std::uint32_t words[3] = {hi, mid, lo};
  std::string digits;
  // Runs at least once, so a zero coefficient still gives "0". Each pass yields the lowest
  // remaining digit, hence the insertion at the front.
  do {
    std::uint64_t remainder = 0;
    for (std::uint32_t& w : words) {
      const std::uint64_t current = (remainder << 32) | w;
      w = static_cast<std::uint32_t>(current / 10);
      remainder = current % 10;
    }
    digits.insert(digits.begin(), static_cast<char>('0' + remainder));
  } while (words[0] != 0 || words[1] != 0 || words[2] != 0);
  const auto scale = static_cast<std::size_t>(Scale());
  if (scale > 0) {
    // Pads so that a digit stands before the point: coefficient 5 with scale 2 becomes "005", then
    // "0.05".
    if (digits.size() <= scale) digits.insert(0, scale - digits.size() + 1, '0');
    digits.insert(digits.size() - scale, 1, '.');
  }
  if (IsNegative()) digits.insert(digits.begin(), '-');
  return digits;
}

std::string DateTime::ToIsoString() const {
  constexpr std::int64_t ticksPerDay = TicksPerSecond * 86400;
  const std::int64_t dayTicks = ticks % ticksPerDay;
  // Days since 0001-01-01, then the civil date (proleptic Gregorian calendar).
  std::int64_t z = ticks / ticksPerDay + 306;  // shift to 0000-03-01
  const std::int64_t era = z / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t year = yoe + era * 400;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
  // Months count from March, so 10 and 11 are January and February of the next year. For
  // 1970-01-01, z is 719468, yoe 369, doy 306 and mp 10, giving month 1 and year 1969 + 1.
  const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
  if (month <= 2) ++year;
  const std::int64_t seconds = dayTicks / TicksPerSecond;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld.%07lld",
                static_cast<long long>(year), static_cast<long long>(month),
                static_cast<long long>(day), static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60),
                static_cast<long long>(dayTicks % TicksPerSecond));
  return buffer;
}

}  // namespace Tamsel::Stowen
