// Fuzzes the rate prompts' remote settings reader: only a JSON error may come out of it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/json/BoundedJson.h"
#include "services/rating/RateDialogSettings.h"

// Checks the float parser alone on the raw text, then applies the same text as settings; a
// returned hook must be a JSON object.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  namespace Json = Tamsel::Utils::RateSettingsJson;
  if (const auto value = Json::ParseInvariantFloat(text); value && !std::isfinite(*value))
    std::abort();
  Tamsel::Utils::Settings settings;
  Tamsel::Utils::GooglePlaySettings googlePlay;
  try {
    const auto hook = Json::Apply(text, settings, googlePlay);
    if (hook && !hook->is_object()) std::abort();
  } catch (const Engine::Json::JsonError&) {
  }
  // Stands after the catch on purpose: the multipliers must be finite even when Apply threw after
  // changing some of the settings.
  if (!std::isfinite(settings.sessionBackoffMultiplier) ||
      !std::isfinite(googlePlay.settings.lifetimeBackoffMultiplier))
    std::abort();
  return 0;
}
