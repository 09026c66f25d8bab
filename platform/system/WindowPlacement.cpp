// WindowPlacement: the stored record, its checks and the fit to the desktop's displays.
#include "platform/system/WindowPlacement.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace Engine {
namespace {

// Turns a window's placement into one line of text for the key-value store and back, and adapts it
// to the displays now present. Save writes what Encode builds; Load passes the text under the same
// key to Decode, which gives a complete record or nothing. FitTo is a separate step for the
// caller: it changes a copy and leaves the store alone.
constexpr int kMaxSide = 16384;
constexpr int kMaxCoordinate = 1 << 20;

// The next space-separated field of `text` from `at`; empty at the end.
std::string_view NextField(std::string_view text, std::size_t& at) {
  if (at >= text.size()) return {};
  const std::size_t end = std::min(text.find(' ', at), text.size());
  const std::string_view field = text.substr(at, end - at);
  // Steps past the separator, so `at` ends at size + 1 after the last field but at size after a
  // trailing space; Decode relies on the difference.
  at = end + 1;
  return field;
}

bool ParseInt(std::string_view field, int& out) {
  if (field.empty()) return false;
  // from_chars also succeeds on a numeric prefix, so the end pointer is checked too: "800x" stops
  // at the x and is refused.
  const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), out);
  return ec == std::errc() && ptr == field.data() + field.size();
}

}  // namespace

std::string WindowPlacement::Encode() const {
  std::string out = "1 " + std::to_string(size.x) + " " + std::to_string(size.y) + " ";
  out += position ? std::to_string(position->x) + " " + std::to_string(position->y)
                  : std::string("- -");
  out += maximized ? " 1" : " 0";
  return out;
}

std::optional<WindowPlacement> WindowPlacement::Decode(std::string_view text) {
  std::size_t at = 0;
  std::string_view fields[6];
  for (std::string_view& field : fields) {
    field = NextField(text, at);
    // Two spaces in a row also give an empty field and end here.
    if (field.empty()) return std::nullopt;
  }
  if (at != text.size() + 1) return std::nullopt;  // more fields, or a trailing space
  if (fields[0] != "1") return std::nullopt;
  WindowPlacement p;
  if (!ParseInt(fields[1], p.size.x) || !ParseInt(fields[2], p.size.y)) return std::nullopt;
  if (p.size.x < 1 || p.size.y < 1 || p.size.x > kMaxSide || p.size.y > kMaxSide)
    return std::nullopt;
  // A single "-" goes to the other branch, where ParseInt refuses it.
  if (fields[3] == "-" && fields[4] == "-") {
    p.position.reset();
  } else {
    Vector2Int position;
    if (!ParseInt(fields[3], position.x) || !ParseInt(fields[4], position.y)) return std::nullopt;
    if (std::abs(position.x) > kMaxCoordinate || std::abs(position.y) > kMaxCoordinate)
      return std::nullopt;
    p.position = position;
  }
  if (fields[5] != "0" && fields[5] != "1") return std::nullopt;
  p.maximized = fields[5] == "1";
  return p;
}

std::optional<WindowPlacement> WindowPlacement::Load(const IKeyValueStore& store) {
  const std::optional<std::string> text = store.GetString(StoreKey);
  if (!text) return std::nullopt;
  return Decode(*text);
}

void WindowPlacement::Save(IKeyValueStore& store) const {
  store.SetString(StoreKey, Encode());
  store.Save();
}

WindowPlacement WindowPlacement::FitTo(const std::vector<DesktopRect>& displays,
                                       Vector2Int minimum) const {
  WindowPlacement out = *this;
  out.size = {std::max(size.x, minimum.x), std::max(size.y, minimum.y)};
  if (displays.empty()) return out;
  const DesktopRect* display = &displays.front();
  if (position) {
    // Uses the stored size, before any raising or cutting: a window 400 wide at x 1800 has its
    // centre at 2000, on a display that starts at 1920.
    const int cx = position->x + size.x / 2;
    const int cy = position->y + size.y / 2;
    auto it = std::find_if(displays.begin(), displays.end(),
                           [&](const DesktopRect& d) { return d.Contains(cx, cy); });
    if (it == displays.end()) {
      it = std::find_if(displays.begin(), displays.end(),
                        [&](const DesktopRect& d) { return d.Contains(position->x, position->y); });
    }
    if (it != displays.end()) display = &*it;
  }
  // A display smaller than the minimum still gets the minimum: the game needs it.
  out.size.x = std::max(minimum.x, std::min(out.size.x, display->width));
  out.size.y = std::max(minimum.y, std::min(out.size.y, display->height));
  if (out.position) {
    // Tested with the fitted size, and touching the edge counts as inside: on a display 1920 wide
    // at x 0, a window 1200 wide keeps x 720 but loses its position at 721.
    const bool inside = out.position->x >= display->x && out.position->y >= display->y &&
                        out.position->x + out.size.x <= display->x + display->width &&
                        out.position->y + out.size.y <= display->y + display->height;
    if (!inside) out.position.reset();
  }
  return out;
}

}  // namespace Engine
