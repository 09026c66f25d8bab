// Fuzz target: any bytes as a single value of a chosen type (best times, saved game, ...) and as
// one self-describing value, then the version-3 round trip.
#include <map>
#include <string>

#include "fuzz/stw/StwFuzzSupport.h"
#include "persistence/types/STWValueTypes.h"
#include "persistence/types/SavedGame.h"

using namespace Tamsel::Stowen;

namespace {

// Compares the bytes of two successive writes instead of the values themselves, so T needs no
// equality operator and a NaN float cannot give a false mismatch.
template <class T>
void RoundTrip(const STWSettings& settings) {
  T value;
  // Only this first read may throw freely, because arbitrary input can be refused. An exception
  // later on means the writer's own output was rejected, and that aborts.
  try {
    value = STWReader::Create(settings)->Read<T>();
  } catch (const std::exception&) {
    return;
  }
  StwFuzz::Bytes first, second;
  try {
    first = StwFuzz::WriteV3([&](STWWriter& w) { w.Write<T>(value, false); });
    T back = StwFuzz::ReaderOver(first)->Read<T>();
    second = StwFuzz::WriteV3([&](STWWriter& w) { w.Write<T>(back, false); });
  } catch (const std::exception&) {
    StwFuzz::Fail("a value that was read does not round-trip");
  }
  if (first != second) StwFuzz::Fail("the value changed");
}

// The same check for a value whose type comes from the data. The writer's flag is true here and
// false in RoundTrip, to pair with ReadObjectWithTypeInfo and Read<T> respectively.
void RoundTripTyped(const STWSettings& settings) {
  STWValue value;
  try {
    value = STWReader::Create(settings)->ReadObjectWithTypeInfo();
  } catch (const std::exception&) {
    return;
  }
  StwFuzz::Bytes first, second;
  try {
    first = StwFuzz::WriteV3([&](STWWriter& w) { w.Write(value, true); });
    STWValue back = StwFuzz::ReaderOver(first)->ReadObjectWithTypeInfo();
    second = StwFuzz::WriteV3([&](STWWriter& w) { w.Write(back, true); });
  } catch (const std::exception&) {
    StwFuzz::Fail("a self-describing value does not round-trip");
  }
  if (first != second) StwFuzz::Fail("the self-describing value changed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StwFuzz::Quiet();
  StwFuzz::Input in = StwFuzz::Decode(data, size);
  // The selector is the mode byte shifted right by two, so it ranges over 0 to 63 and wraps here.
  // Mode byte 14, for instance, gives selector 3 with the legacy header and no scrambling, and
  // reads the map. Empty input has selector 0 and takes the float list.
  switch (in.selector % 8) {
    case 0:
      RoundTrip<std::vector<float>>(in.settings);
      break;
    case 1:
      RoundTrip<SavedGame>(in.settings);
      break;
    case 2:
      RoundTrip<Gradient>(in.settings);
      break;
    case 3:
      RoundTrip<std::map<std::string, std::int32_t>>(in.settings);
      break;
    case 4:
      RoundTrip<std::vector<std::string>>(in.settings);
      break;
    case 5:
      RoundTrip<std::array<char16_t, 3>>(in.settings);
      break;
    case 6:
      RoundTrip<std::vector<Decimal>>(in.settings);
      break;
    default:
      RoundTripTyped(in.settings);
      break;
  }
  return 0;
}
