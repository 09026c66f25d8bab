// PuzzleCodeStore: fingerprints, the line format and the store's reads and writes.
#include "persistence/game_data/PuzzleCodeStore.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "persistence/game_data/RestoredGame.h"
#include "persistence/storage/STW.h"
#include "platform/diagnostics/CrashReporter.h"
#include "puzzle/WSPuzzle.h"

using Tamsel::Stowen::STW;
using Tamsel::WordSearch::DecodePuzzleCode;
using Tamsel::WordSearch::EncodePuzzleCode;
using Tamsel::WordSearch::UtcDate;

namespace {

// Both spaces are part of the marker: FormatLine puts it directly after the code and ParseLine
// expects it there, with the date starting right behind it.
constexpr std::string_view kDaily = " daily ";

}  // namespace

// Hashes size, language and letters as the saved-game form holds them; the elapsed time is passed
// as 0 and not mixed in. The result is stored in the file, so changing the constants, the field
// order or the separators would stop Find from matching lines already written.
std::uint64_t PuzzleCodeStore::Fingerprint(const Tamsel::WordSearch::WSPuzzle& puzzle) {
  const SavedGame saved = RestoredGame::ToSavedGame(puzzle, 0);
  std::uint64_t h = 14695981039346656037ull;
  auto mix = [&h](std::string_view bytes) {
    for (const char c : bytes) {
      // Through unsigned char, because a plain char may be signed: a byte above 127 would then
      // extend its sign into the upper bits and hash differently between platforms.
      h ^= static_cast<unsigned char>(c);
      h *= 1099511628211ull;
    }
  };
  // The separators keep the fields apart: without the "x", 1 by 12 and 11 by 2 would both begin
  // with "112".
  mix(std::to_string(saved.Width) + "x" + std::to_string(saved.Height) + ":" + saved.Language +
      ":");
  mix(saved.Letters);
  return h;
}

std::string PuzzleCodeStore::FormatLine(std::uint64_t fingerprint, const PuzzleCodeEntry& entry) {
  char hex[17];
  // Zero padding to 16 digits keeps the code at a fixed offset for ParseLine; with the terminator
  // this fills hex exactly.
  std::snprintf(hex, sizeof hex, "%016" PRIx64, fingerprint);
  std::string line = std::string(hex) + " " + EncodePuzzleCode(entry.key);
  if (entry.daily) line += std::string(kDaily) + entry.daily->ToString();
  return line;
}

std::optional<std::pair<std::uint64_t, PuzzleCodeEntry>> PuzzleCodeStore::ParseLine(
    std::string_view line) {
  constexpr std::size_t kHex = 16, kCode = 14;
  // The shortest valid line has 16 + 1 + 14 = 31 characters. The length is tested first, so the
  // fixed offsets used below stay inside the line.
  if (line.size() < kHex + 1 + kCode || line[kHex] != ' ') return std::nullopt;
  std::uint64_t fingerprint = 0;
  for (std::size_t i = 0; i < kHex; ++i) {
    const char c = line[i];
    // Only lowercase hex digits pass, as FormatLine writes them; an uppercase digit rejects the
    // line.
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return std::nullopt;
    // Each digit shifts in 4 bits, so 16 digits fill the 64 bits without losing any.
    fingerprint = fingerprint << 4 | static_cast<std::uint64_t>(digit);
  }
  const auto decoded = DecodePuzzleCode(line.substr(kHex + 1, kCode));
  if (!decoded.key) return std::nullopt;
  PuzzleCodeEntry entry{*decoded.key, std::nullopt};
  // Empty for a puzzle that is not a daily one. Otherwise it has to be the marker and a date that
  // parses, or the whole line is refused.
  const std::string_view rest = line.substr(kHex + 1 + kCode);
  if (!rest.empty()) {
    if (!rest.starts_with(kDaily)) return std::nullopt;
    entry.daily = UtcDate::Parse(rest.substr(kDaily.size()));
    if (!entry.daily) return std::nullopt;
  }
  return std::make_pair(fingerprint, entry);
}

std::vector<std::string> PuzzleCodeStore::LoadLines() {
  try {
    if (!STW::Exists(File)) return {};
    return STW::Load<std::vector<std::string>>(File);
  } catch (...) {
    // A damaged store only costs the codes shown; the next remembered code replaces it.
    Tamsel::CrashReporter::ReportAsNonFatal(std::current_exception());
    return {};
  }
}

bool PuzzleCodeStore::Remember(const Tamsel::WordSearch::WSPuzzle& puzzle,
                               const PuzzleCodeEntry& entry) {
  try {
    const std::uint64_t fingerprint = Fingerprint(puzzle);
    // The new line goes first, which keeps the list ordered from newest to oldest. Remembering a
    // known puzzle again moves it to the front with its new entry.
    std::vector<std::string> lines{FormatLine(fingerprint, entry)};
    for (const std::string& old : LoadLines()) {
      const auto parsed = ParseLine(old);
      // Leaves out the earlier line of this puzzle, so a fingerprint is not stored twice, and also
      // lines that do not parse, which would otherwise take up places.
      if (!parsed || parsed->first == fingerprint) continue;
      // The new line counts towards the limit, so the lines cut off are the oldest ones.
      if (lines.size() == MaxEntries) break;
      lines.push_back(old);
    }
    STW::Save(lines, File);
    return true;
  } catch (...) {
    Tamsel::CrashReporter::ReportAsNonFatal(std::current_exception());
    return false;
  }
}

std::optional<PuzzleCodeEntry> PuzzleCodeStore::Find(const Tamsel::WordSearch::WSPuzzle& puzzle) {
  const std::uint64_t fingerprint = Fingerprint(puzzle);
  for (const std::string& line : LoadLines()) {
    const auto parsed = ParseLine(line);
    if (!parsed || parsed->first != fingerprint) continue;
    const PuzzleCodeEntry& entry = parsed->second;
    // Remember does not compare the key with the puzzle, and two puzzles could share a
    // fingerprint, so a code for another size or language is not returned. The search ends here
    // because Remember keeps one line per fingerprint.
    if (entry.key.width != puzzle.Width() || entry.key.height != puzzle.Height() ||
        entry.key.language != puzzle.Language())
      return std::nullopt;
    return entry;
  }
  return std::nullopt;
}
