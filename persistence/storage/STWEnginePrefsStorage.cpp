// The engine-preferences medium and its Base64 codec.
#include "persistence/storage/STWEnginePrefsStorage.h"

#include <array>

#include "persistence/format/STWExceptions.h"
#include "platform/KeyValueStore.h"

namespace Tamsel::Stowen {
namespace {

// Keeps a save as one string in the engine's key-value store, with the bytes passing through the
// Base64 pair on the way. DoSave encodes and then saves the store; DoCreateReadStream looks the
// key up and decodes. The encoder indexes this alphabet and the decoder uses a table built from it
// at compile time, so the two directions cannot drift apart.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
  std::array<std::int8_t, 256> table{};
  // Zero is the value of 'A', so characters outside the alphabet need a negative mark.
  for (auto& v : table) v = -1;
  for (int i = 0; i < 64; ++i)
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return table;
}
constexpr auto kDecode = MakeDecodeTable();

}  // namespace

std::string STWEnginePrefsStorage::ToBase64(std::span<const std::uint8_t> bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Three bytes form 24 bits, cut into four 6-bit indices: 77, 97, 110 become 19, 22, 5, 46,
    // which is "TWFu".
    const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  if (const std::size_t rest = bytes.size() - i; rest > 0) {
    // The missing low bytes count as zero bits: 77 alone gives "TQ==", and 77, 97 give "TWE=".
    std::uint32_t v = bytes[i] << 16;
    if (rest == 2) v |= bytes[i + 1] << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::vector<std::uint8_t> STWEnginePrefsStorage::FromBase64(std::string_view text) {
  // Whitespace is ignored, as the platform's decoders do.
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean += c;
  }
  // Empty text passes this test and decodes to no bytes.
  if (clean.size() % 4 != 0) throw STWInvalidDataException("Invalid Base64 text: bad length");
  std::vector<std::uint8_t> out;
  out.reserve(clean.size() / 4 * 3);
  for (std::size_t i = 0; i < clean.size(); i += 4) {
    const bool last = i + 4 == clean.size();
    int pad = 0;
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = clean[i + k];
      // Padding is accepted only in the last two places of the final group; anywhere else '='
      // falls through to the table, where it is -1.
      if (c == '=' && last && k >= 2) {
        ++pad;
        v <<= 6;
        continue;
      }
      const std::int8_t d = kDecode[static_cast<unsigned char>(c)];
      // The pad test refuses a digit after padding, as in "TQ=A".
      if (d < 0 || pad > 0) throw STWInvalidDataException("Invalid Base64 text: bad character");
      v = (v << 6) | static_cast<std::uint32_t>(d);
    }
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    // Each pad character stands for one byte less: "TQ==" yields only 77.
    if (pad < 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
    if (pad < 1) out.push_back(static_cast<std::uint8_t>(v));
  }
  return out;
}

bool STWEnginePrefsStorage::Exists(const STWSettings& settings) {
  return Engine::KeyValueStore().HasKey(settings.Identifier());
}

void STWEnginePrefsStorage::Delete(const STWSettings& settings) {
  Engine::IKeyValueStore& store = Engine::KeyValueStore();
  store.DeleteKey(settings.Identifier());
  store.Save();
}

void STWEnginePrefsStorage::DoSave(std::span<const std::uint8_t> bytes) {
  Engine::IKeyValueStore& store = Engine::KeyValueStore();
  store.SetString(Settings().Identifier(), ToBase64(bytes));
  store.Save();
}

std::optional<std::vector<std::uint8_t>> STWEnginePrefsStorage::DoCreateReadStream(
    std::size_t copy) {
  // A key holds a single copy, so a higher number ends the search for fallbacks.
  if (copy > 0) return std::nullopt;
  auto text = Engine::KeyValueStore().GetString(Settings().Identifier());
  // A present but empty vector, unlike nullopt, lets OpenForReading succeed.
  if (!text) return std::vector<std::uint8_t>{};
  return FromBase64(*text);
}

}  // namespace Tamsel::Stowen
