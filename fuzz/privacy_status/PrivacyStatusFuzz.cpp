// Fuzzes the privacy status reader: only a JSON error may come out, and a read status survives its
// own round trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/json/BoundedJson.h"
#include "services/consent/UserPrivacyStatus.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const Tamsel::UserPrivacyStatus status = Tamsel::UserPrivacyStatus::Parse(text);
    if (!(Tamsel::UserPrivacyStatus::Parse(status.ToJson().dump()) == status)) std::abort();
  } catch (const Engine::Json::JsonError&) {
  }
  return 0;
}
