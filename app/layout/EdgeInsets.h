// Insets of the four edges of a rectangle, in the order left, top, right, bottom.
#pragma once

#include <string>

namespace Tamsel::Utils {

struct EdgeInsets {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  bool operator==(const EdgeInsets&) const = default;

  // "EdgeInsets(left=1 top=2.5 right=0 bottom=-3)": each value in its shortest round-trip form.
  std::string ToString() const;
};

}  // namespace Tamsel::Utils
