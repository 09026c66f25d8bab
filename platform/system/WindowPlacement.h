// The window's size, position and maximised state kept between launches in the key-value store.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/KeyValueStore.h"
#include "platform/engine/Math.h"

namespace Engine {

// A rectangle of the desktop in window coordinates (a display's usable area).
struct DesktopRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool Contains(int px, int py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
};

// Sizes are in window coordinates (pixels at 1x). The position is the window's top-left corner
// on the desktop, kept only where the platform reports one.
struct WindowPlacement {
  static constexpr const char* StoreKey = "window_placement";
  // The smallest window the game is playable in.
  static constexpr Vector2Int MinimumSize{360, 560};

  Vector2Int size;
  std::optional<Vector2Int> position;
  bool maximized = false;

  bool operator==(const WindowPlacement&) const = default;

  // The text kept in the store: "1 W H X Y M" with "-" for X and Y when there is no position.
  std::string Encode() const;
  // Nothing for text that is not such a record (any other version, a size below 1 or above
  // 16384, stray characters).
  static std::optional<WindowPlacement> Decode(std::string_view text);

  // The placement kept in `store`, or nothing (none kept, or a damaged entry).
  static std::optional<WindowPlacement> Load(const IKeyValueStore& store);
  // Keeps this placement in `store` and writes the store.
  void Save(IKeyValueStore& store) const;

  // This placement made to fit the desktop: the size between `minimum` and the usable area of
  // the display holding the window's centre (else its top-left corner; else, or without a
  // position, the first display), and a position kept only when the whole window then lies on that
  // display. Without displays the size is only raised to the minimum.
  WindowPlacement FitTo(const std::vector<DesktopRect>& displays,
                        Vector2Int minimum = MinimumSize) const;
};

}  // namespace Engine
