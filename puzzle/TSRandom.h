// TSRandom: the subtractive pseudo-random generator (modulus 2^31 - 1), reproducible from a seed.
#pragma once

#include <cstdint>

namespace Tamsel::Utils {

// Knuth's subtractive generator as the library has always used it: the same seed gives the same
// sequence on every platform and compiler (32-bit integer arithmetic, IEEE doubles).
// Not thread-safe: each instance belongs to one thread at a time.
class TSRandom {
 public:
  static constexpr std::int32_t MBIG = 2147483647;

  explicit TSRandom(std::int32_t seed);
  // Seeded with the system tick count (milliseconds since boot, wrapped to 32 bits).
  TSRandom();

  // Restarts the sequence as a new generator with this seed would.
  void Seed(std::int32_t seed);

  // The next value in [0, 1).
  double Sample() { return InternalSample() * (1.0 / MBIG); }
  double NextDouble() { return Sample(); }

  // A uniform integer in [lo, hi): lo + floor(Sample() * (hi - lo)); lo when hi <= lo.
  std::int32_t Next(std::int32_t lo, std::int32_t hi) {
    if (hi <= lo) return lo;
    const std::int64_t range = static_cast<std::int64_t>(hi) - lo;
    return static_cast<std::int32_t>(
        lo + static_cast<std::int64_t>(Sample() * static_cast<double>(range)));
  }

  // The next raw value in [0, 2^31 - 1). Differences wrap as 32-bit integers do.
  std::int32_t InternalSample() {
    if (++inext >= 56) inext = 1;
    if (++inextp >= 56) inextp = 1;
    const std::int32_t r = Step(SeedArray[inext], SeedArray[inextp]);
    SeedArray[inext] = r;
    return r;
  }

  // Advances the sequence by `count` values, as that many InternalSample calls would.
  void Discard(std::uint64_t count) {
    if (count < 8) {
      for (; count != 0; --count) InternalSample();
      return;
    }
    DiscardMany(count);
  }

  // The process-wide generator, created on first use and seeded with the tick count.
  static TSRandom& Default();

  // A seed drawn from the clocks, different for each call; for generators that must not share a
  // sequence with Default even when created in the same millisecond.
  static std::int32_t ClockSeed();

  // One step of the recurrence: a - b with 32-bit wrap-around; MBIG becomes MBIG - 1 and a
  // negative result gains MBIG. Without branches: the sign of the difference is as good as random.
  static std::int32_t Step(std::int32_t a, std::int32_t b) {
    auto r =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
    r -= static_cast<std::int32_t>(r == MBIG);
    return r + (MBIG & (r >> 31));
  }

 private:
  void DiscardMany(std::uint64_t count);

  std::int32_t inext = 0;
  std::int32_t inextp = 0;
  std::int32_t SeedArray[56] = {};
};

// The application's general random source (lexicon permutations and other draws outside puzzle
// generation). Created on first use with a clock seed; Seed() it to reproduce a run.
TSRandom& GeneralRandom();

}  // namespace Tamsel::Utils
