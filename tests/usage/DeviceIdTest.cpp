// The stable string hash, its UTF-8 reading and the device's normalized id that rests on both.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/base/Utf8.h"
#include "platform/system/Application.h"
#include "platform/system/DeviceIdentifier.h"
#include "services/remote_config/QXRemoteConfig.h"
#include "services/usage/DeviceUtils.h"
#include "services/usage/StringExtensions.h"
#include "tests/support/Files.h"
#include "tests/usage/UsageTestSupport.h"

namespace {

using Tamsel::Utils::DeviceUtils;
using Tamsel::Utils::StringExtensions;
using namespace std::string_view_literals;

// Expected values worked out independently of this code (hash over UTF-16 code units, then the
// first sample of the subtractive generator for that seed).
struct Known {
  std::string_view text;
  std::int32_t hash;
  double firstSample;
};
constexpr Known kKnown[] = {
    {""sv, 371857150, 0.14846879669859483},
    {"a"sv, 372029373, 0.8033543917366092},
    {"ab"sv, 1093630535, 0.5804477909488825},
    {"abc"sv, 1099313834, 0.8461535758553788},
    {"Lettergrove"sv, -1607862209, 0.43590156242060546},
    {"0123456789abcdef0123456789abcdef"sv, 1325695102, 0.9075878769660312},
    {"\xC3\xA9"sv, 372029253, 0.11231668904065932},          // é, one code unit
    {"\xF0\x9D\x84\x9E"sv, 1058752600, 0.4298046354343205},  // U+1D11E, a surrogate pair
    {"gr\xC3\xBC\xC3\x9F"
     "e"sv,
     714678243, 0.36965575132968637},
};

TEST(StableHashTest, KnownTextsHashToTheirFixedValues) {
  for (const Known& k : kKnown) {
    SCOPED_TRACE(std::string(k.text));
    EXPECT_EQ(StringExtensions::GetStableHashCode(k.text), k.hash);
    EXPECT_EQ(StringExtensions::GetStableHashCode(Tamsel::Utf8::ToUtf16(k.text)), k.hash);
  }
}

TEST(StableHashTest, TheWalkStopsAtACodeUnitZero) {
  EXPECT_EQ(StringExtensions::GetStableHashCode("a\0b"sv),
            StringExtensions::GetStableHashCode("a"sv));
  EXPECT_EQ(StringExtensions::GetStableHashCode("ab\0cd"sv),
            StringExtensions::GetStableHashCode("ab"sv));
  EXPECT_EQ(StringExtensions::GetStableHashCode("\0abc"sv),
            StringExtensions::GetStableHashCode(""sv));
  EXPECT_NE(StringExtensions::GetStableHashCode("abd"sv),
            StringExtensions::GetStableHashCode("abc"sv));
}

TEST(DeviceIdTest, TheNormalizedIdIsTheFirstSampleOfTheHashSeedInSinglePrecision) {
  for (const Known& k : kKnown) {
    SCOPED_TRACE(std::string(k.text));
    const float id = DeviceUtils::NormalizedIdOf(k.text);
    EXPECT_EQ(id, static_cast<float>(k.firstSample));
    const int bucket = static_cast<int>(std::floor(id * 100.0f)) + 1;
    EXPECT_GE(bucket, 1);
    EXPECT_LE(bucket, 100);
  }
}

TEST(DeviceIdTest, ASampleThatWouldRoundToOneStaysBelowOne) {
  EXPECT_EQ(DeviceUtils::ToUnitFloat(0.5), 0.5f);
  EXPECT_EQ(DeviceUtils::ToUnitFloat(0.0), 0.0f);
  const double largestSample = 2147483646.0 / 2147483647.0;
  EXPECT_EQ(static_cast<float>(largestSample), 1.0f);  // the case being guarded
  const float id = DeviceUtils::ToUnitFloat(largestSample);
  EXPECT_LT(id, 1.0f);
  EXPECT_EQ(static_cast<int>(std::floor(id * 100.0f)) + 1, 100);
}

class DeviceIdFolderTest : public UsageTest::DataFolderTest {};

TEST_F(DeviceIdFolderTest, TheDevicesIdComesFromItsIdentifierAndStaysForTheRun) {
  const std::string identifier = Engine::Application::DeviceUniqueIdentifier();
  const float id = DeviceUtils::NormalizedUniqueDeviceId();
  EXPECT_EQ(id, DeviceUtils::NormalizedIdOf(identifier));
  EXPECT_GE(id, 0.0f);
  EXPECT_LT(id, 1.0f);
  EXPECT_EQ(DeviceUtils::NormalizedUniqueDeviceId(), id);
}

// The bucket a device sends with every remote-settings fetch: fixed by its stored identifier.
class DeviceBucketTest : public UsageTest::DataFolderTest {};

TEST_F(DeviceBucketTest, AKnownIdentifierHasItsKnownBucketInANewProcess) {
  // The last entry of kKnown: first sample 0.9075878769660312, so bucket floor(90.76) + 1 = 91.
  const std::string identifier = "0123456789abcdef0123456789abcdef";
  constexpr int kBucket = 91;
  EXPECT_EQ(static_cast<int>(std::floor(DeviceUtils::NormalizedIdOf(identifier) * 100.0f)) + 1,
            kBucket);
  TestSupport::WriteFile(PathOf(std::string(Engine::DeviceIdentifier::FileName)),
                         identifier + "\n");
  ASSERT_EQ(Engine::Application::DeviceUniqueIdentifier(), identifier);
  // A process of its own (the test binary started again, up to here) has nothing cached: it
  // reads the identifier from the data folder and computes the bucket afresh.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(Tamsel::QXRemoteConfig::DeviceCentile()), testing::ExitedWithCode(kBucket),
              "");
}

}  // namespace
