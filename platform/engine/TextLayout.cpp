// Text layout: paragraphs, greedy word wrapping at spaces, alignment, colour segments per line.
#include "platform/engine/TextLayout.h"

#include <algorithm>

#include "platform/engine/DrawList.h"

namespace Engine {

// Joins the runs into one string, cuts it at line breaks into paragraphs and each paragraph into
// lines, then measures the lines and places their coloured pieces in the box. Lines are byte
// ranges of the joined string, so wrapping can ignore colours, and ForEachSegment brings them back
// when the pieces are emitted. Widths and heights all come from the current text backend.
// Alignment shares are worked out from the numeric order of TextAnchor.
float HorizontalAlignment(TextAnchor anchor) {
  return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}

// The anchors are listed in rows of three, so the quotient is the row and the remainder the
// column: LowerCenter is 7, giving 7 / 3 = 2 and a share of 1 here, and 7 % 3 = 1 and a share of
// 0.5 across. Reordering the enum would break both.
float VerticalAlignment(TextAnchor anchor) {
  return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

void MultiplyRuns(std::vector<TextRun>& runs, Color factor) {
  for (TextRun& run : runs) {
    const Color c = Color::FromColor32(run.color);
    run.color = Color(c.r * factor.r, c.g * factor.g, c.b * factor.b, c.a * factor.a).ToColor32();
  }
}

namespace {

// The end is exclusive. An empty range is a blank line, which still takes up height.
struct Line {
  std::size_t begin, end;  // bytes of the flattened text
};

// The runs' texts end to end, with the place where each began, so a word whose colour changes
// halfway is still wrapped as one word.
class Flattened {
 public:
  explicit Flattened(const std::vector<TextRun>& runs) {
    for (const TextRun& run : runs) {
      starts_.push_back({text_.size(), run.color, run.link});
      text_ += run.text;
    }
  }
  const std::string& text() const { return text_; }
  // Calls emit(begin, end, color, link) for each piece of one colour and link in [begin, end).
  template <class F>
  void ForEachSegment(std::size_t begin, std::size_t end, F&& emit) const {
    // A run ends where the next one starts, and is cut to the asked range. With runs "ab" and
    // "cde", the range [1, 4) gives [1, 2) and [2, 4).
    for (std::size_t i = 0; i < starts_.size(); ++i) {
      std::size_t s = starts_[i].start;
      std::size_t e = i + 1 < starts_.size() ? starts_[i + 1].start : text_.size();
      s = std::max(s, begin);
      e = std::min(e, end);
      if (s < e) emit(s, e, starts_[i].color, starts_[i].link);
    }
  }

 private:
  std::string text_;
  struct Start {
    std::size_t start;
    Color32 color;
    std::string link;
  };
  std::vector<Start> starts_;
};

// Appends the lines of one paragraph (no line breaks inside) to `lines`.
void WrapParagraph(const std::string& text, std::size_t begin, std::size_t end,
                   const TextLayoutOptions& options, ITextBackend& backend,
                   std::vector<Line>& lines) {
  if (!options.wordWrap) {
    lines.push_back({begin, end});
    return;
  }
  // Measures the whole stretch from the line's start, inner spaces included, rather than adding up
  // word widths.
  auto width = [&](std::size_t from, std::size_t to) {
    return backend.Measure(options.font, options.pixelSize, text.substr(from, to - from)).x;
  };
  std::size_t lineStart = begin;
  std::size_t lineEnd = begin;  // end of the last word that fits
  bool hasWord = false;
  std::size_t pos = begin;
  while (pos < end) {
    std::size_t wordStart = pos;
    while (wordStart < end && text[wordStart] == ' ') ++wordStart;
    if (wordStart == end) break;
    std::size_t wordEnd = wordStart;
    while (wordEnd < end && text[wordEnd] != ' ') ++wordEnd;
    // The first word of a line is taken without measuring. This lets an overlong word stay whole,
    // and ensures progress after a break, when the same word is tried again on a new line.
    if (!hasWord || width(lineStart, wordEnd) <= options.boxSize.x) {
      lineEnd = wordEnd;
      hasWord = true;
      pos = wordEnd;
      continue;
    }
    // The spaces between lineEnd and wordStart go to neither line: "aa bb" broken after "aa" gives
    // [0, 2) and [3, 5).
    lines.push_back({lineStart, lineEnd});
    lineStart = wordStart;
    lineEnd = wordStart;
    hasWord = false;
    pos = wordStart;
  }
  // The last line keeps its trailing spaces, as an unwrapped line does.
  lines.push_back({lineStart, end});
}

}  // namespace

TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const TextLayoutOptions& options) {
  TextLayoutResult result;
  ITextBackend& backend = TextBackend();
  Flattened flat(runs);
  const std::string& text = flat.text();
  if (text.empty()) return result;

  std::vector<Line> lines;
  std::size_t paragraph = 0;
  while (true) {
    // A break at the very end still opens one more, empty paragraph, so "a\n" has two lines.
    std::size_t br = text.find('\n', paragraph);
    std::size_t end = br == std::string::npos ? text.size() : br;
    // Drops the carriage return of a "\r\n" pair; the first test keeps the look back inside this
    // paragraph.
    std::size_t trimmed = end > paragraph && text[end - 1] == '\r' ? end - 1 : end;
    WrapParagraph(text, paragraph, trimmed, options, backend, lines);
    if (br == std::string::npos) break;
    paragraph = br + 1;
  }

  result.lineHeight = backend.Measure(options.font, options.pixelSize, " ").y;
  const float advance = result.lineHeight * options.lineSpacing;
  result.lineCount = static_cast<int>(lines.size());
  // The last line adds its plain height, not the advance: three lines of height 20 at spacing 1.5
  // take 20 + 2 * 30 = 80.
  result.size.y = result.lineHeight + advance * static_cast<float>(lines.size() - 1);
  // Goes negative when the text is taller than the box, so middle-aligned text sticks out equally
  // above and below.
  const float top = (options.boxSize.y - result.size.y) * VerticalAlignment(options.alignment);
  const float halign = HorizontalAlignment(options.alignment);

  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    // A blank line emits no run but keeps its index, which is how WrappedRuns can tell that lines
    // were skipped.
    if (line.begin == line.end) continue;
    const float lineWidth = backend
                                .Measure(options.font, options.pixelSize,
                                         text.substr(line.begin, line.end - line.begin))
                                .x;
    result.size.x = std::max(result.size.x, lineWidth);
    const float left = (options.boxSize.x - lineWidth) * halign;
    const float y = top + advance * static_cast<float>(i);
    auto emit = [&](std::size_t s, std::size_t e, Color32 color, const std::string& link) {
      TextLayoutRun run;
      run.text = text.substr(s, e - s);
      run.color = color;
      run.link = link;
      // The text before the piece is measured in one go from the line's start, so the widths of
      // earlier pieces are not summed.
      const float before = s == line.begin ? 0
                                           : backend
                                                 .Measure(options.font, options.pixelSize,
                                                          text.substr(line.begin, s - line.begin))
                                                 .x;
      run.offset = {left + before, y};
      run.line = static_cast<int>(i);
      run.width = backend.Measure(options.font, options.pixelSize, run.text).x;
      result.runs.push_back(std::move(run));
    };
    flat.ForEachSegment(line.begin, line.end, emit);
  }
  return result;
}

}  // namespace Engine
