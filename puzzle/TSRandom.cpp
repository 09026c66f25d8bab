// The subtractive generator, its range mapping and the shared instances.
#include "puzzle/TSRandom.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>

namespace Tamsel::Utils {

namespace {

constexpr std::int32_t MSEED = 161803398;

// Two's-complement wrap-around, as 32-bit integer arithmetic gives it.
std::int32_t Sub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
std::int32_t Add(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t TickCount() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count();
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms));
}

}  // namespace

TSRandom::TSRandom(std::int32_t seed) {
  Seed(seed);
}

TSRandom::TSRandom() : TSRandom(TickCount()) {}

void TSRandom::Seed(std::int32_t seed) {
  const std::int32_t subtraction =
      seed == std::numeric_limits<std::int32_t>::min() ? MBIG : (seed < 0 ? -seed : seed);
  std::int32_t mj = MSEED - subtraction;
  SeedArray[0] = 0;
  SeedArray[55] = mj;
  std::int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    const int ii = (21 * i) % 55;
    SeedArray[ii] = mk;
    mk = Sub(mj, mk);
    if (mk < 0) mk = Add(mk, MBIG);
    mj = SeedArray[ii];
  }
  for (int k = 1; k < 5; ++k) {
    for (int i = 1; i < 56; ++i) {
      SeedArray[i] = Sub(SeedArray[i], SeedArray[1 + (i + 30) % 55]);
      if (SeedArray[i] < 0) SeedArray[i] = Add(SeedArray[i], MBIG);
    }
  }
  inext = 0;
  inextp = 21;
}

namespace {

// Steps `from`..`to` (inclusive) of a round, entry i taking entry i + Off. Within one such run no
// entry is read after it was written (entries 1..34 read 22..55 ahead of themselves, entries
// 35..55 read 1..21), so four steps at a time may load first and store after.
template <int Off>
void Run(std::int32_t* a, int from, int to) {
  int i = from;
  for (; i + 3 <= to; i += 4) {
    const std::int32_t r0 = TSRandom::Step(a[i], a[i + Off]);
    const std::int32_t r1 = TSRandom::Step(a[i + 1], a[i + 1 + Off]);
    const std::int32_t r2 = TSRandom::Step(a[i + 2], a[i + 2 + Off]);
    const std::int32_t r3 = TSRandom::Step(a[i + 3], a[i + 3 + Off]);
    a[i] = r0;
    a[i + 1] = r1;
    a[i + 2] = r2;
    a[i + 3] = r3;
  }
  for (; i <= to; ++i) a[i] = TSRandom::Step(a[i], a[i + Off]);
}

}  // namespace

// The steps of a round (inext 1..55, inextp = inext + 21 wrapped) split into the runs 1..34 and
// 35..55.
void TSRandom::DiscardMany(std::uint64_t count) {
  while (count > 0) {
    const int p = inext == 55 ? 1 : inext + 1;
    const int end = p <= 34 ? 34 : 55;
    const int n =
        static_cast<int>(std::min<std::uint64_t>(count, static_cast<std::uint64_t>(end - p + 1)));
    if (p <= 34)
      Run<21>(SeedArray, p, p + n - 1);
    else
      Run<-34>(SeedArray, p, p + n - 1);
    inext = p + n - 1;
    count -= static_cast<std::uint64_t>(n);
  }
  inextp = inext <= 34 ? inext + 21 : inext - 34;
}

TSRandom& TSRandom::Default() {
  static TSRandom instance;
  return instance;
}

std::int32_t TSRandom::ClockSeed() {
  static std::atomic<std::uint64_t> counter{0};
  const auto steady =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  const auto wall =
      static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  // splitmix64 finaliser over the clocks and a call counter.
  std::uint64_t z =
      steady ^ (wall * 0x9E3779B97F4A7C15ull) ^ (counter.fetch_add(1) * 0xD1B54A32D192ED03ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(z));
}

TSRandom& GeneralRandom() {
  static TSRandom instance(TSRandom::ClockSeed());
  return instance;
}

}  // namespace Tamsel::Utils
