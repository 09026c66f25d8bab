// Label mark-up (<color=#RGB>...</color>, <link="id">...</link>) split into runs of one colour
// and link each.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

struct TextRun {
  std::string text;  // UTF-8, mark-up removed; may hold line breaks
  Color32 color;
  std::string link;  // the identifier of the link the run belongs to; empty: none
  bool operator==(const TextRun&) const = default;
};

// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (hex digits of either case); nothing else.
std::optional<Color32> ParseHexColor(std::string_view text);

// Splits `text` into runs. `<color=VALUE>` starts a run in VALUE's colour (VALUE as for
// ParseHexColor, optionally in double quotes) and `</color>` returns to the colour outside it;
// tags nest. Anything that is not a well-formed tag, and a `</color>` with no open tag, is
// text. `<link=ID>` (ID optionally in double quotes) and `</link>` mark the text between them as
// the link ID in the same way, without changing its colour. Runs are never empty, and
// neighbouring runs of the same colour and link are merged.
std::vector<TextRun> ParseColorMarkup(std::string_view text, Color32 baseColor);

// The text without its mark-up.
std::string StripColorMarkup(std::string_view text);

}  // namespace Engine
