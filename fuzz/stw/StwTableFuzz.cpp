// Fuzz target: any bytes as a keyed table (version 3 or legacy), then the version-3 round trip.
#include "fuzz/stw/StwFuzzSupport.h"

using namespace Tamsel::Stowen;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StwFuzz::Quiet();
  StwFuzz::Input in = StwFuzz::Decode(data, size);
  STWData table;
  try {
    auto reader = STWReader::Create(in.settings);
    table = reader->ReadAll();
  } catch (const std::exception&) {
    return 0;  // damaged input is refused with an error, which is all that is asked
  }
  // Whatever was read writes back as version 3 and reads back to the same bytes.
  StwFuzz::Bytes first, second;
  try {
    first = StwFuzz::WriteV3([&](STWWriter& w) { w.WriteAll(table); });
  } catch (const std::exception&) {
    StwFuzz::Fail("a table that was read cannot be written");
  }
  try {
    STWData back = StwFuzz::ReaderOver(first)->ReadAll();
    second = StwFuzz::WriteV3([&](STWWriter& w) { w.WriteAll(back); });
  } catch (const std::exception&) {
    StwFuzz::Fail("a written table cannot be read");
  }
  if (first != second) StwFuzz::Fail("the table changed");
  return 0;
}
