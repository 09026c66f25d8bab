// Scrambling: the version-3 LCG groups and the version-1 pad.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "persistence/format/OCTools.h"
#include "tests/persistence/STWTestSupport.h"

using namespace Tamsel::Stowen;
using StwTest::Bytes;

namespace {

// Multiplying by the odd number 37 gives 256 different values before the bytes repeat, so a
// shifted or skipped byte shows up in a comparison. The first values are 11, 48, 85 and 122.
Bytes Pattern(std::size_t n) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 37 + 11);
  return b;
}

TEST(OCTools, StateStepWrapsAndTruncatesTowardZero) {
  // 32-bit wrap-around, then the remainder keeps the sign of the wrapped product.
  constexpr std::int32_t x1 = OCTools::NextState(OCTools::DefaultSeed);
  // The product is formed in unsigned arithmetic because signed overflow is undefined in C++. The
  // cast back can give a negative number, and % then keeps its sign. From state 1 the product is
  // 1103527590, which leaves 29785766.
  const auto product = static_cast<std::int32_t>(
      static_cast<std::uint32_t>(OCTools::DefaultSeed) * 1103515245u + 12345u);
  EXPECT_EQ(x1, product % (1 << 30));
  bool sawNegative = false;
  std::int32_t x = 1;
  for (int i = 0; i < 64; ++i) {
    x = OCTools::NextState(x);
    EXPECT_LT(x, 1 << 30);
    EXPECT_GT(x, -(1 << 30));
    sawNegative |= x < 0;
  }
  EXPECT_TRUE(sawNegative);
}

// XOR with zero bytes leaves the key stream itself, so each output byte can be compared with the
// state directly. Groups are little-endian: index 12 is g = 1, i = 2, which holds bits 16 to 23 of
// the second state.
TEST(OCTools, GroupsOfFourFromTheStartOffset) {
  Bytes data(14, 0);  // 6 clear bytes, two full groups
  OCTools::LCG(data, 6, 1234);
  std::int32_t x = 1234;
  for (int g = 0; g < 2; ++g) {
    x = OCTools::NextState(x);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(data[6 + 4 * g + i],
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(x) >> (8 * i)));
    }
  }
  for (int i = 0; i < 6; ++i) EXPECT_EQ(data[i], 0);
}

TEST(OCTools, ShortDataAndPartialGroups) {
  Bytes six = Pattern(6);
  Bytes copy = six;
  OCTools::LCG(copy, 6, OCTools::DefaultSeed);
  EXPECT_EQ(copy, six) << "a 6-byte file is unchanged";

  // A 7-byte file: one partial group, only byte 6 can change (with the low byte of x1).
  Bytes seven = Pattern(7);
  Bytes scrambled = seven;
  OCTools::LCG(scrambled, 6, OCTools::DefaultSeed);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(scrambled[i], seven[i]);
  EXPECT_EQ(scrambled[6],
            seven[6] ^ static_cast<std::uint8_t>(OCTools::NextState(OCTools::DefaultSeed)));

  // A trailing partial group uses the next state's low bytes in order.
  Bytes nine(9, 0);
  OCTools::LCG(nine, 6, 99);
  const auto x1 = static_cast<std::uint32_t>(OCTools::NextState(99));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(nine[6 + i], static_cast<std::uint8_t>(x1 >> (8 * i)));
}

// Each call starts again from the given seed, so the second XOR cancels the first. The sizes fall
// below, on and just past the 6-byte offset; 10 is one full group and 11 adds a partial one.
TEST(OCTools, TwiceWithTheSameSeedRestores) {
  for (std::size_t n : {0u, 5u, 6u, 7u, 10u, 11u, 64u, 1001u}) {
    for (std::int32_t seed : {OCTools::DefaultSeed, 0, -5, 123456789}) {
      Bytes data = Pattern(n);
      Bytes work = data;
      OCTools::LCG(work, 6, seed);
      if (n > 6) {
        EXPECT_NE(work, data) << n;
      }
      OCTools::LCG(work, 6, seed);
      EXPECT_EQ(work, data) << n << " " << seed;
    }
  }
}

// Seven characters of two bytes each make a 14-byte period, with the character in the even byte
// and zero in the odd one. For i = 16, p is 2, so key character 1 is expected.
TEST(OCTools, BasicPadIsTheKeysUtf16Bytes) {
  Bytes zeros(30, 0);
  OCTools::Basic(zeros);
  ASSERT_EQ(OCTools::BasicKey.size(), 7u);
  for (std::size_t i = 0; i < zeros.size(); ++i) {
    const std::size_t p = i % 14;
    const std::uint8_t expected =
        p % 2 == 0 ? static_cast<std::uint8_t>(OCTools::BasicKey[p / 2]) : 0;
    EXPECT_EQ(zeros[i], expected) << i;
  }
  Bytes data = Pattern(40);
  Bytes work = data;
  OCTools::Basic(work);
  OCTools::Basic(work);
  EXPECT_EQ(work, data);
}

}  // namespace
