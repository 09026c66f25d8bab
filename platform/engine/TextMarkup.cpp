// Colour mark-up parser: tags to coloured runs.
#include "platform/engine/TextMarkup.h"

namespace Engine {
namespace {

// Scans the text for '<' and tries the colour and link tags there; each recognised tag ends the
// stretch of text before it, which becomes a run in the colour and link then in force. Open
// colours and open links are kept on two separate stacks, so the two kinds of tag may overlap
// without being nested in each other. The bottom entry of each stack is the state outside all tags
// and is not popped. Whatever fails to parse as a tag stays in the text.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// These must be lower case, since StartsWithNoCase lowers only the text it compares them with.
constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";
constexpr std::string_view kLinkOpen = "<link=";
constexpr std::string_view kLinkClose = "</link>";

// `at` must not be past the end of the text, or the unsigned subtraction wraps round.
bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
  if (text.size() - at < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[at + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// An opening tag at `at`: its colour and length, or nothing.
std::optional<std::pair<Color32, std::size_t>> OpenTagAt(std::string_view text, std::size_t at) {
  if (!StartsWithNoCase(text, at, kOpen)) return std::nullopt;
  std::size_t valueStart = at + kOpen.size();
  std::size_t end = text.find('>', valueStart);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view value = text.substr(valueStart, end - valueStart);
  // The size test stops a single quote mark from counting as both the opening and the closing one.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  std::optional<Color32> color = ParseHexColor(value);
  if (!color) return std::nullopt;
  // The length runs from '<' through '>': for "<color=#F00>" at 0, the '>' is at 11 and the length
  // is 12.
  return std::make_pair(*color, end + 1 - at);
}

// An opening link tag at `at`: its identifier and length, or nothing.
std::optional<std::pair<std::string, std::size_t>> LinkTagAt(std::string_view text,
                                                             std::size_t at) {
  if (!StartsWithNoCase(text, at, kLinkOpen)) return std::nullopt;
  const std::size_t valueStart = at + kLinkOpen.size();
  const std::size_t end = text.find('>', valueStart);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view value = text.substr(valueStart, end - valueStart);
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  // Any identifier is accepted, even an empty one, which then reads as no link.
  return std::make_pair(std::string(value), end + 1 - at);
}

// Tags that follow each other directly leave empty stretches, which are dropped here. Comparing
// with the last run merges text on both sides of a tag that changed nothing.
void Append(std::vector<TextRun>& runs, std::string_view text, Color32 color,
            const std::string& link) {
  if (text.empty()) return;
  if (!runs.empty() && runs.back().color == color && runs.back().link == link) {
    runs.back().text.append(text);
  } else {
    runs.push_back({std::string(text), color, link});
  }
}

}  // namespace

std::optional<Color32> ParseHexColor(std::string_view text) {
  if (text.empty() || text.front() != '#') return std::nullopt;
  std::string_view digits = text.substr(1);
  int v[8];
  // Reads at most the eight digits v can hold; a longer value falls to the default case below.
  // Each case uses only entries filled here.
  for (std::size_t i = 0; i < digits.size() && i < 8; ++i) {
    v[i] = HexDigit(digits[i]);
    if (v[i] < 0) return std::nullopt;
  }
  auto pair = [&](int i) { return static_cast<std::uint8_t>(v[i] * 16 + v[i + 1]); };
  // Repeats the digit, as 17 * d is 16 * d + d: 'F' gives 255 and '8' gives 136, the same as "88".
  auto single = [&](int i) { return static_cast<std::uint8_t>(v[i] * 17); };
  switch (digits.size()) {
    case 3:
      return Color32{single(0), single(1), single(2), 255};
    case 4:
      return Color32{single(0), single(1), single(2), single(3)};
    case 6:
      return Color32{pair(0), pair(2), pair(4), 255};
    case 8:
      return Color32{pair(0), pair(2), pair(4), pair(6)};
    default:
      return std::nullopt;
  }
}

std::vector<TextRun> ParseColorMarkup(std::string_view text, Color32 baseColor) {
  std::vector<TextRun> runs;
  std::vector<Color32> stack{baseColor};
  std::vector<std::string> links{std::string()};
  std::size_t plainStart = 0;
  std::size_t i = 0;
  // Has to run before a stack or `i` changes, because it reads the colour, the link and the end of
  // the stretch from them.
  auto flush = [&] {
    Append(runs, text.substr(plainStart, i - plainStart), stack.back(), links.back());
  };
  while ((i = text.find('<', i)) != std::string_view::npos) {
    if (auto open = OpenTagAt(text, i)) {
      flush();
      stack.push_back(open->first);
      i += open->second;
      plainStart = i;
    } else if (stack.size() > 1 && StartsWithNoCase(text, i, kClose)) {
      flush();
      stack.pop_back();
      i += kClose.size();
      plainStart = i;
    } else if (auto link = LinkTagAt(text, i)) {
      flush();
      links.push_back(std::move(link->first));
      i += link->second;
      plainStart = i;
    } else if (links.size() > 1 && StartsWithNoCase(text, i, kLinkClose)) {
      flush();
      links.pop_back();
      i += kLinkClose.size();
      plainStart = i;
    } else {
      // Steps over this '<' alone and leaves plainStart as it is, so the character stays in the
      // text and a real tag right after it is still found.
      ++i;
    }
  }
  // The text after the last tag; tags left open simply last to the end.
  Append(runs, text.substr(plainStart), stack.back(), links.back());
  return runs;
}

// Uses the same parser, so exactly what a label would treat as tags is removed; the colour passed
// in has no effect on the result.
std::string StripColorMarkup(std::string_view text) {
  std::string out;
  for (const TextRun& run : ParseColorMarkup(text, Color32{})) out += run.text;
  return out;
}

}  // namespace Engine
