// TSRandom: the subtractive sequence, seeding edge cases, range mapping and skipping ahead.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>

#include "puzzle/TSRandom.h"

namespace {

using Tamsel::Utils::TSRandom;

// The third value for seed 0 is read through NextDouble, which must carry on the sequence that
// Sample has advanced by two. EXPECT_DOUBLE_EQ allows a few units in the last place.
TEST(TSRandom, KnownSequences) {
  TSRandom zero(0);
  EXPECT_DOUBLE_EQ(zero.Sample(), 0.7262432699679598);
  EXPECT_DOUBLE_EQ(zero.Sample(), 0.8173253595909687);
  EXPECT_DOUBLE_EQ(zero.NextDouble(), 0.7680226893946634);
  TSRandom answer(42);
  EXPECT_DOUBLE_EQ(answer.Sample(), 0.6681064659115423);
}

TEST(TSRandom, SeedEdgeCases) {
  // The smallest seed has no absolute value; it seeds as the largest one does.
  TSRandom smallest(std::numeric_limits<std::int32_t>::min());
  TSRandom largest(std::numeric_limits<std::int32_t>::max());
  for (int i = 0; i < 200; ++i) {
    const double v = smallest.Sample();
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
    // Exact equality, unlike the literals above: both generators must run the same arithmetic.
    ASSERT_EQ(v, largest.Sample());
  }
  // A negative seed seeds as its absolute value.
  TSRandom negative(-12345), positive(12345);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(negative.InternalSample(), positive.InternalSample());
}

TEST(TSRandom, SeedRestartsTheSequence) {
  TSRandom a(7);
  const double first = a.Sample();
  a.Sample();
  a.Seed(7);
  EXPECT_EQ(a.Sample(), first);
  // Seeding over another seed's state must leave nothing of it behind.
  TSRandom b(8);
  b.Seed(7);
  EXPECT_EQ(b.Sample(), first);
}

TEST(TSRandom, NextStaysInRange) {
  struct Range {
    std::int32_t lo, hi;
  };
  // The lowest bound is written as a subtraction because 2147483648 does not fit a 32-bit int.
  const Range ranges[] = {
      {0, 1},         {0, 2}, {0, 8}, {0, 26}, {-5, 5}, {10, 13}, {-2147483647 - 1, 2147483647},
      {0, 2147483647}};
  TSRandom r(99);
  for (const auto& range : ranges) {
    std::set<std::int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
      const std::int32_t v = r.Next(range.lo, range.hi);
      ASSERT_GE(v, range.lo);
      ASSERT_LT(v, range.hi);
      seen.insert(v);
    }
    // The span is widened to 64 bits because the full range spans 4294967295 values. Only ranges
    // of up to 26 values must be hit completely: {-5, 5} has to show all 10 values within 2000
    // draws.
    if (static_cast<std::int64_t>(range.hi) - range.lo <= 26) {
      EXPECT_EQ(static_cast<std::int64_t>(seen.size()),
                static_cast<std::int64_t>(range.hi) - range.lo);
    }
  }
  // An empty range gives its lower end and draws nothing.
  TSRandom c(5), d(5);
  EXPECT_EQ(c.Next(3, 3), 3);
  EXPECT_EQ(c.Next(4, 1), 4);
  // d was never used, so equal values show that both calls on c left its sequence untouched.
  EXPECT_EQ(c.InternalSample(), d.InternalSample());
}

TEST(TSRandom, NextMapsSampleToRange) {
  // lo + floor(Sample() * (hi - lo)), so a seed gives the same integers everywhere.
  TSRandom a(0), b(0);
  // Each bound costs one draw on either side, which keeps a and b in step through the loop.
  for (int hi : {1, 2, 7, 26, 100, 1000003})
    EXPECT_EQ(a.Next(0, hi), static_cast<int>(b.Sample() * hi));
}

TEST(TSRandom, DiscardEqualsSingleSteps) {
  const std::uint64_t counts[] = {0,  1,  2,  3,  4,   5,   20,  21,   33,   34,
                                  35, 54, 55, 56, 109, 110, 111, 1000, 77777};
  // Prefixes 0 to 57 start the jump from twenty different positions, each with its own seed.
  for (int prefix = 0; prefix < 60; prefix += 3) {
    for (const std::uint64_t n : counts) {
      TSRandom fast(prefix * 31 + 1), slow(prefix * 31 + 1);
      for (int i = 0; i < prefix; ++i) {
        fast.InternalSample();
        slow.InternalSample();
      }
      fast.Discard(n);
      for (std::uint64_t i = 0; i < n; ++i) slow.InternalSample();
      // Comparing 60 further draws checks the state that Discard leaves, not just the next value.
      for (int i = 0; i < 60; ++i)
        ASSERT_EQ(fast.InternalSample(), slow.InternalSample())
            << "prefix " << prefix << " n " << n;
    }
  }
}

TEST(TSRandom, SharedGeneratorsAreDistinct) {
  EXPECT_NE(&TSRandom::Default(), &Tamsel::Utils::GeneralRandom());
  // Two calls in quick succession must differ, even if the clock has not moved between them.
  EXPECT_NE(TSRandom::ClockSeed(), TSRandom::ClockSeed());
}

}  // namespace
