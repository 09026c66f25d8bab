// Fuzz target: the lettergrove command-line parser over NUL-separated arguments.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup/ServiceChoices.h"
#include "apps/lettergrove/Options.h"
#include "platform/net/Http.h"
#include "services/ads/sdk/AdSdkStandIn.h"
#include "services/consent/ConsentSdk.h"

namespace {

// Splits the input into arguments, runs ParseOptions on them and aborts when the outcome breaks a
// rule. A refusal must carry an error text, while an accepted result must carry none. OneOf lets
// an unset option pass, since only a given value has to be among the choices.
template <class E>
bool OneOf(const std::optional<E>& value, std::initializer_list<E> choices) {
  return !value || std::find(choices.begin(), choices.end(), *value) != choices.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The views in args point into this copy, so it has to outlive them.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> args;
  std::size_t start = 0;
  // The <= keeps a last empty argument: "a\0" gives "a" and "", and empty input gives one empty
  // argument. Pieces after the 64th are dropped.
  while (start <= bytes.size() && args.size() < 64) {
    // Without a further NUL, find returns npos; the minimum turns that into the end, and the next
    // start lies past it, which ends the loop.
    const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
    args.emplace_back(bytes.data() + start, end - start);
    start = end + 1;
  }
  std::string error;
  const auto options = ParseOptions(args, error);
  if (!options) {
    if (error.empty()) std::abort();
    return 0;
  }
  // What the parser accepts stays within its documented ranges.
  const Engine::BackendOptions& b = options->backend;
  const GameOptions& g = options->game;
  if (b.frames < 0 || b.width < 1 || b.height < 1 || b.width > 16384 || b.height > 16384 ||
      b.dpi < 0 || b.dpi > 10000 || !error.empty())
    std::abort();
  // With help asked for, only the backend ranges above are checked.
  if (!options->help) {
    // Autoplay needs headless and a value of at least 1, or exactly -1; 0 or -2 aborts.
    if (g.autoplay && (!b.headless || (*g.autoplay < 1 && *g.autoplay != -1))) std::abort();
    if (!g.apiBaseUrl.empty() && Engine::Http::CheckUrl(g.apiBaseUrl)) std::abort();
    using Tamsel::Ads::Sdk::FillMode;
    using Tamsel::Consent::ConsentStatus;
    using Network = Tamsel::RemoteConfigNetwork;
    if (!OneOf(g.remoteConfigNetwork, {Network::None, Network::QXServer, Network::Firebase}) ||
        !OneOf(g.cmpProvider, {Tamsel::CMPProvider::None, Tamsel::CMPProvider::Google}) ||
        !OneOf(g.consentStatus, {ConsentStatus::Unknown, ConsentStatus::Required,
                                 ConsentStatus::NotRequired, ConsentStatus::Obtained}) ||
        !OneOf(g.adsTestFill, {FillMode::Ok, FillMode::Fail, FillMode::Never}))
      std::abort();
  }
  return 0;
}
