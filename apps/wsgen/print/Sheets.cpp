// Sheets: page layout (title, grid, word list in columns, corner), answer capsules and the
// crash-safe writing of PDF, SVG and PNG files.
#include "apps/wsgen/print/Sheets.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "puzzle/OwnWordList.h"
#include "puzzle/WSPuzzle.h"

namespace Sheets {

namespace {

namespace fs = std::filesystem;
using Tamsel::WordSearch::LetterMap;
using Tamsel::WordSearch::Word;
using Tamsel::WordSearch::WSPuzzle;

// Layout, in points.
constexpr double kMargin = 42;
constexpr double kTitleSize = 22;
constexpr double kSubtitleSize = 12;
constexpr double kWordSize = 11.5;
constexpr double kLineHeight = 17;
constexpr double kColumnGap = 22;
constexpr int kMaxColumns = 6;
constexpr double kCornerSize = 8.5;
// Upper bound on the cell side, so a small puzzle isn't blown up to the full page width.
constexpr double kMaxCell = 38;
constexpr double kGap = 18;
// Letters take this share of a cell's height.
constexpr double kLetterShare = 0.56;
constexpr const char* kLetterFont = "DejaVu Sans";
constexpr const char* kTextFont = "DejaVu Sans";
// The game's capsules: the drag-line colours, 0.8 of a cell wide, at 0.6 opacity.
constexpr std::array<std::array<double, 3>, 6> kCapsuleColors{{{0.33, 0.6, 0.95},
                                                               {0.98, 0.6, 0.2},
                                                               {0.45, 0.8, 0.45},
                                                               {0.9, 0.45, 0.7},
                                                               {0.95, 0.85, 0.3},
                                                               {0.6, 0.5, 0.9}}};
constexpr double kCapsuleWidth = 0.8;
constexpr double kCapsuleAlpha = 0.6;

// Pango layouts are GObjects, so the pointer drops a reference instead of deleting memory.
struct LayoutDeleter {
  void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;
// A font description isn't a GObject and has its own free function, hence a second deleter.
struct FontDeleter {
  void operator()(PangoFontDescription* f) const { pango_font_description_free(f); }
};
using FontPtr = std::unique_ptr<PangoFontDescription, FontDeleter>;

// Sizes are set as absolute because the drawing code works in user units that are already points.
// A plain Pango point size would be scaled again by the font map's resolution, and text would no
// longer fit the measures above.
FontPtr Font(const char* family, double size, PangoWeight weight = PANGO_WEIGHT_NORMAL,
             PangoStyle style = PANGO_STYLE_NORMAL) {
  FontPtr f(pango_font_description_new());
  pango_font_description_set_family(f.get(), family);
  pango_font_description_set_weight(f.get(), weight);
  pango_font_description_set_style(f.get(), style);
  pango_font_description_set_absolute_size(f.get(), size * PANGO_SCALE);
  return f;
}

// The layout keeps its own copy of the font description, so the caller may free the font while the
// layout lives on. The length passed is in bytes, not in letters, since the text is UTF-8.
LayoutPtr Text(cairo_t* cr, const std::string& text, const PangoFontDescription* font) {
  LayoutPtr l(pango_cairo_create_layout(cr));
  pango_layout_set_font_description(l.get(), font);
  pango_layout_set_text(l.get(), text.data(), static_cast<int>(text.size()));
  return l;
}

// Logical width and height of a layout, in points.
std::pair<double, double> Extent(PangoLayout* l) {
  int w = 0, h = 0;
  pango_layout_get_size(l, &w, &h);
  return {static_cast<double>(w) / PANGO_SCALE, static_cast<double>(h) / PANGO_SCALE};
}

// Here x and y give the top left corner of the layout's logical box, not the baseline. Callers
// that centre by ink must subtract the ink's offset themselves.
void Show(cairo_t* cr, PangoLayout* l, double x, double y) {
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, l);
}

// The sort key of a word in the list: letters by their base letter, a language's own letter
// right after its base (Ä after A, Ñ after N), letters without a base after Z.
std::vector<int> SortKey(const std::string& lexWord, const LetterMap& letters) {
  std::vector<int> key;
  for (const char c : lexWord) {
    const int index = static_cast<unsigned char>(c) - 65;
    if (index < 26) {
      // Plain letters take the even numbers, A is 0, B is 2 and Z is 50, which leaves an odd slot
      // after each one for a letter derived from it.
      key.push_back(index * 2);
      continue;
    }
    // Ł has no decomposition; it is an L all the same.
    const std::string& shown = letters.Display(index);
    std::string base = shown == "\xC5\x81" ? "L" : "";
    if (base.empty() && !Tamsel::WordSearch::FoldWord(shown, LetterMap{}, "", base)) base.clear();
    // A letter that folds to exactly one base letter takes the odd slot: Ä gives 0 * 2 + 1 = 1,
    // between A at 0 and B at 2. Any other result falls to 52 + index, which is at least 78 and so
    // sorts behind everything from A to Z. Two letters with the same base get equal keys.
    if (base.size() == 1)
      key.push_back((base[0] - 'A') * 2 + 1);
    else
      key.push_back(52 + index);
  }
  return key;
}

// Draws one page onto a cairo context in points, whatever surface lies behind it. Create a new
// drawer for each page: the cap measures it caches belong to that page's letter size.
class PageDrawer {
 public:
  PageDrawer(cairo_t* cr, PageSize size, const SheetOptions& options)
      : _cr(cr), _size(size), _options(options) {}

  // Works from top to bottom, but the word list has to be measured before the grid is sized,
  // because the grid gets the height that the list leaves over. The number and count are those of
  // the puzzles, so a puzzle and its answer page carry the same label.
  void Draw(const Sheet& sheet, bool answers, int number, int count) {
    const WSPuzzle& p = *sheet.puzzle;
    cairo_t* cr = _cr;
    // Paired with the restore at the end, so colours, line widths and caps set here don't leak
    // into the next page of a PDF, which uses the same context.
    cairo_save(cr);
    // The background is painted explicitly because a fresh RGB image surface starts out black.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const double contentW = _size.width - 2 * kMargin;

    // Title, and the answer key's subtitle.
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
    const auto titleFont = Font(kTextFont, kTitleSize, PANGO_WEIGHT_BOLD);
    auto title = Text(cr, _options.title, titleFont.get());
    // Centring and ellipsizing both work against this width, given in Pango units. A title that is
    // too long is cut with an ellipsis instead of running into the margin.
    pango_layout_set_width(title.get(), static_cast<int>(contentW * PANGO_SCALE));
    pango_layout_set_ellipsize(title.get(), PANGO_ELLIPSIZE_END);
    pango_layout_set_alignment(title.get(), PANGO_ALIGN_CENTER);
    Show(cr, title.get(), kMargin, kMargin);
    double top = kMargin + Extent(title.get()).second;
    if (answers) {
      const auto subFont = Font(kTextFont, kSubtitleSize, PANGO_WEIGHT_NORMAL, PANGO_STYLE_ITALIC);
      auto sub = Text(cr, "Answer key", subFont.get());
      pango_layout_set_width(sub.get(), static_cast<int>(contentW * PANGO_SCALE));
      pango_layout_set_alignment(sub.get(), PANGO_ALIGN_CENTER);
      cairo_set_source_rgb(cr, 0.35, 0.35, 0.4);
      Show(cr, sub.get(), kMargin, top + 2);
      top += Extent(sub.get()).second + 2;
    }
    top += kGap;

    // The word list: sorted, in as many columns as fit, filled top to bottom.
    std::vector<const Word*> words;
    for (const auto& w : p.Words()) words.push_back(w.get());
    std::vector<std::vector<int>> keys;
    for (const auto* w : words) keys.push_back(SortKey(w->ToString(), _options.letters));
    // Sorting indices rather than the words keeps words and keys aligned. The stable sort leaves
    // words with equal keys in the puzzle's own order, so the same puzzle prints the same list
    // each time.
    std::vector<std::size_t> order(words.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    const auto wordFont = Font(kTextFont, kWordSize);
    std::vector<LayoutPtr> labels;
    double widest = 0;
    for (const auto i : order) {
      labels.push_back(Text(cr, _options.letters.Decode(words[i]->ToString()), wordFont.get()));
      widest = std::max(widest, Extent(labels.back().get()).first);
    }
    // Room left of each label for its colour mark, 11.5 * 1.4 = 16.1 points, reserved on answer
    // pages only. It counts towards the column width, so an answer page may end up with fewer
    // columns than its puzzle page.
    const double swatch = answers ? kWordSize * 1.4 : 0;
    const double columnW = widest + swatch + kColumnGap;
    const int n = static_cast<int>(labels.size());
    // The last column needs no gap after it, so one gap is added to the available width. On A4 the
    // content is 511.3 wide; with a widest word of 80 a column takes 102, and 533.3 / 102 gives 5
    // columns, which really fill 5 * 102 - 22 = 488.
    int columns = std::clamp(static_cast<int>((contentW + kColumnGap) / columnW), 1, kMaxColumns);
    // Never more columns than words, yet at least one, so the division below also works for an
    // empty list.
    columns = std::max(1, std::min(columns, n));
    // Rounded up so that no word is left over: 7 words in 3 columns give 3 rows, filled 3, 3 and
    // 1.
    const int rows = n == 0 ? 0 : (n + columns - 1) / columns;
    const double listH = rows * kLineHeight;
    // Lower limit of the list, set two corner text sizes above the bottom margin to keep it off
    // the corner labels.
    const double bottom = _size.height - kMargin - kCornerSize * 2;

    // The grid: square cells, as large as the room between title and list allows.
    const double gridRoom = std::max(bottom - listH - kGap - top, 40.0);
    // The tightest of three limits wins. On A4 a grid 15 wide allows 511.3 / 15 = 34.1 points per
    // cell, while one 10 wide would allow 51.1 and is held at 38, provided the height has room for
    // it.
    const double cell = std::min({contentW / p.Width(), gridRoom / p.Height(), kMaxCell});
    const double gridW = cell * p.Width(), gridH = cell * p.Height();
    const double gx = kMargin + (contentW - gridW) / 2, gy = top;
    const double pad = cell * 0.25;
    RoundedRect(gx - pad, gy - pad, gridW + 2 * pad, gridH + 2 * pad, cell * 0.35);
    cairo_set_source_rgb(cr, 0.55, 0.55, 0.6);
    // The frame's line follows the cell size within bounds: a cell of 34 would give 1.7 and gets
    // 1.2, a cell of 5 would give 0.25 and gets 0.5.
    cairo_set_line_width(cr, std::max(0.5, std::min(1.2, cell * 0.05)));
    cairo_stroke(cr);

    // Capsules are drawn before the letters so that the letters stay on top of the colour.
    if (answers) {
      // The line runs only from the centre of the first cell to the centre of the last. The round
      // caps add half the line width, 0.4 of a cell, at both ends and so enclose the outer
      // letters.
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_width(cr, cell * kCapsuleWidth);
      for (std::size_t k = 0; k < order.size(); ++k) {
        const Word* w = words[order[k]];
        // A word without a place in the grid gets no capsule, but k still advances, so the later
        // words keep the colour of their mark in the list.
        if (!w->FirstCell()) continue;
        // The colour follows the sorted position, the same k that the list below uses, which ties
        // a capsule to its word. With six colours, the seventh word has the first one's colour
        // again.
        const auto& c = kCapsuleColors[k % kCapsuleColors.size()];
        cairo_set_source_rgba(cr, c[0], c[1], c[2], kCapsuleAlpha);
        // The puzzle counts rows from the bottom while cairo's y grows downwards, hence the flip:
        // in a grid 10 high, row 0 has its centre 9.5 cells below the top edge.
        cairo_move_to(cr, gx + (w->FirstCell()->X + 0.5) * cell,
                      gy + (p.Height() - 1 - w->FirstCell()->Y + 0.5) * cell);
        cairo_line_to(cr, gx + (w->LastCell()->X + 0.5) * cell,
                      gy + (p.Height() - 1 - w->LastCell()->Y + 0.5) * cell);
        cairo_stroke(cr);
      }
    }

    // Letters, centred by their ink in each cell; one layout per letter of the page.
    const auto letterFont = Font(kLetterFont, cell * kLetterShare, PANGO_WEIGHT_BOLD);
    // Filled on first use and indexed by letter, together with the ink boxes. Sharing one layout
    // per letter works because the font doesn't change within a page.
    std::array<LayoutPtr, LetterMap::LetterCount> glyphs;
    std::array<PangoRectangle, LetterMap::LetterCount> ink{};
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.1);
    // Rows as the game shows them, row 0 at the bottom, so a code prints the grid a player sees.
    for (int y = 0; y < p.Height(); ++y) {
      for (int x = 0; x < p.Width(); ++x) {
        const int index = static_cast<unsigned char>(p.GetLetter(x, y)) - 65;
        // The index goes straight into the arrays above, so a cell whose character lies outside
        // the letter range is left blank.
        if (index < 0 || index >= LetterMap::LetterCount) continue;
        if (!glyphs[index]) {
          glyphs[index] = Text(cr, _options.letters.Display(index), letterFont.get());
          PangoRectangle logical;
          pango_layout_get_extents(glyphs[index].get(), &ink[index], &logical);
        }
        const PangoRectangle& r = ink[index];
        const double inkX = static_cast<double>(r.x) / PANGO_SCALE;
        const double inkW = static_cast<double>(r.width) / PANGO_SCALE;
        // Vertically by the cap height of "H" so that every letter of a row sits on one line.
        const double capTop = CapTop(letterFont.get());
        const double capH = CapHeight(letterFont.get());
        // Subtracting the ink's offset and half its width centres the visible shape rather than
        // the advance box, which matters for narrow letters such as I. Vertically the "H" is
        // centred for every letter, so the dots of an Ä rise above the line instead of pushing the
        // A down.
        Show(cr, glyphs[index].get(), gx + (x + 0.5) * cell - inkX - inkW / 2,
             gy + (p.Height() - 1 - y + 0.5) * cell - capTop - capH / 2);
      }
    }

    // The word list under the grid.
    const double listTop = gy + gridH + pad + kGap;
    const double listW = columns * columnW - kColumnGap;
    // Centres the block of columns, but never starts left of the margin when a very wide word
    // makes the list wider than the content.
    const double lx = kMargin + std::max(0.0, (contentW - listW) / 2);
    for (int k = 0; k < n; ++k) {
      // Fills down each column first: with 3 rows, word 4 lands in column 1, row 1. The loop body
      // runs only if there are words, so rows is at least 1 here.
      const int col = k / rows, row = k % rows;
      const double x = lx + col * columnW, y = listTop + row * kLineHeight;
      if (answers) {
        const auto& c = kCapsuleColors[static_cast<std::size_t>(k) % kCapsuleColors.size()];
        cairo_set_source_rgba(cr, c[0], c[1], c[2], kCapsuleAlpha + 0.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The mark is a short line with round caps, 8.05 points thick. It runs from 4.0 to 6.9,
        // and the caps stretch it to about 0 to 10.9, which leaves some 5 points before the label
        // at 16.1.
        cairo_set_line_width(cr, kWordSize * 0.7);
        const double cy = y + Extent(labels[k].get()).second / 2;
        cairo_move_to(cr, x + kWordSize * 0.35, cy);
        cairo_line_to(cr, x + kWordSize * 0.6, cy);
        cairo_stroke(cr);
      }
      cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
      Show(cr, labels[k].get(), x + swatch, y);
    }

    // Corners: the page's place in the run, and what names the puzzle.
    const auto cornerFont = Font(kTextFont, kCornerSize);
    cairo_set_source_rgb(cr, 0.45, 0.45, 0.5);
    const double cornerY = _size.height - kMargin + kCornerSize * 0.3;
    if (count > 1) {
      auto left = Text(cr, "Puzzle " + std::to_string(number) + " of " + std::to_string(count),
                       cornerFont.get());
      Show(cr, left.get(), kMargin, cornerY);
    }
    if (!sheet.corner.empty()) {
      auto right = Text(cr, sheet.corner, cornerFont.get());
      // Measured first and then set back from the right margin by its own width, so the text ends
      // flush with the margin.
      Show(cr, right.get(), _size.width - kMargin - Extent(right.get()).first, cornerY);
    }
    cairo_restore(cr);
  }

 private:
  void RoundedRect(double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corner arcs overlap.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path, cairo would draw a line from the current point, left behind by
    // earlier text, to the first arc. The four arcs then run clockwise from the top right, and
    // cairo joins them with the straight sides.
    cairo_new_sub_path(_cr);
    cairo_arc(_cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(_cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(_cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(_cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(_cr);
  }

  // Top and height of the ink of "H" in a layout of `font`, in points (measured once per page).
  void MeasureCap(const PangoFontDescription* font) {
    if (_capMeasured) return;
    auto h = Text(_cr, "H", font);
    PangoRectangle inkRect, logical;
    pango_layout_get_extents(h.get(), &inkRect, &logical);
    _capTop = static_cast<double>(inkRect.y) / PANGO_SCALE;
    _capHeight = static_cast<double>(inkRect.height) / PANGO_SCALE;
    _capMeasured = true;
  }
  double CapTop(const PangoFontDescription* font) {
    MeasureCap(font);
    return _capTop;
  }
  double CapHeight(const PangoFontDescription* font) {
    MeasureCap(font);
    return _capHeight;
  }

  cairo_t* _cr;
  PageSize _size;
  // Held by reference, so the options must outlive the drawer.
  const SheetOptions& _options;
  bool _capMeasured = false;
  double _capTop = 0, _capHeight = 0;
};

// A temporary file beside the target, removed unless committed.
class TempFile {
 public:
  explicit TempFile(const std::string& target) : _target(target) {
    const fs::path t(target);
    const fs::path dir = t.has_parent_path() ? t.parent_path() : fs::path(".");
    // The file goes into the target's own folder because a rename can replace the target in one
    // step only within a file system. mkstemp writes the chosen name back into this string, which
    // becomes the path.
    std::string pattern = (dir / ("." + t.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) throw SheetError("cannot write " + target + ": " + std::strerror(errno));
    ::fchmod(fd, 0644);
    _file = ::fdopen(fd, "wb");
    // A constructor that throws gets no destructor call, so the descriptor and the file have to be
    // cleaned up by hand here.
    if (!_file) {
      ::close(fd);
      ::unlink(pattern.c_str());
      throw SheetError("cannot write " + target + ": " + std::strerror(errno));
    }
    _path = pattern;
  }
  // Also runs when an exception leaves WriteSheets halfway: a file that is still open gets closed,
  // and one not renamed gets deleted, while an existing target stays as it was.
  ~TempFile() {
    if (_file) std::fclose(_file);
    if (!_committed) ::unlink(_path.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // Cairo calls this with each chunk of output, and closure is the TempFile given when the stream
  // was set up. Cairo passes on only a general write error, so the errno is kept here for the
  // message.
  static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length) {
    auto* self = static_cast<TempFile*>(closure);
    if (std::fwrite(data, 1, length, self->_file) != length) {
      // EIO stands in when errno is 0, because an error of 0 means success everywhere else in this
      // class.
      self->_error = errno ? errno : EIO;
      return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
  }

  // Flushes and closes the file (nothing is renamed yet).
  void Close() {
    // Order matters: fflush moves the buffered bytes to the system, and fsync then moves them to
    // the disk. Doing both before the rename keeps a crash from leaving the target's name on a
    // half-written file. An earlier write error is kept, as it is closer to the cause.
    if (_error == 0 && (std::fflush(_file) != 0 || ::fsync(::fileno(_file)) != 0)) _error = errno;
    if (std::fclose(_file) != 0 && _error == 0) _error = errno;
    // fclose releases the stream even if it fails, so the pointer is cleared before anything is
    // thrown; otherwise the destructor would close it twice.
    _file = nullptr;
    if (_error != 0) throw SheetError("cannot write " + _target + ": " + std::strerror(_error));
  }
  void Commit() {
    // Call this after Close. The rename replaces an existing target whole, so a reader sees either
    // the old content or the new.
    if (::rename(_path.c_str(), _target.c_str()) != 0)
      throw SheetError("cannot write " + _target + ": " + std::strerror(errno));
    _committed = true;
  }
  int error() const { return _error; }

 private:
  std::string _target, _path;
  std::FILE* _file = nullptr;
  int _error = 0;
  bool _committed = false;
};

// Cairo calls report no errors one by one; a surface keeps its first error, so one look after
// drawing is enough. For a write error the saved errno gives the more useful message.
void Check(cairo_surface_t* surface, const TempFile& file, const std::string& target) {
  const cairo_status_t status = cairo_surface_status(surface);
  if (status == CAIRO_STATUS_SUCCESS) return;
  if (status == CAIRO_STATUS_WRITE_ERROR && file.error() != 0)
    throw SheetError("cannot write " + target + ": " + std::strerror(file.error()));
  throw SheetError("cannot draw " + target + ": " + cairo_status_to_string(status));
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

// One page to print. It borrows the sheet from the caller's vector, and number is the puzzle's
// number, not the page's: two puzzles with answers give four pages numbered 1, 1, 2, 2.
struct Page {
  const Sheet* sheet;
  bool answers;
  int number;
};

}  // namespace

std::optional<Paper> ParsePaper(std::string_view name) {
  std::string lower(name);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 127 can be.
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "a4") return Paper::A4;
  if (lower == "letter") return Paper::Letter;
  return std::nullopt;
}

// The first variable that is set and not empty decides alone. With "C" in lcAll the result is A4
// even if lang is "en_US", since there is no fall back to a later variable when the territory is
// missing.
Paper PaperFromLocale(const char* lcAll, const char* lcPaper, const char* lang) {
  const char* locale = nullptr;
  for (const char* v : {lcAll, lcPaper, lang})
    if (v && *v) {
      locale = v;
      break;
    }
  if (!locale) return Paper::A4;
  std::string_view l(locale);
  const auto under = l.find('_');
  if (under == std::string_view::npos) return Paper::A4;
  std::string_view territory = l.substr(under + 1);
  // Cuts off the encoding or modifier: "en_US.UTF-8" leaves "US" and "de_DE@euro" leaves "DE". If
  // neither is present, the whole rest is kept.
  territory = territory.substr(0, territory.find_first_of(".@"));
  static constexpr std::string_view kLetter[] = {"US", "CA", "MX", "PH", "PR", "GT", "SV", "HN",
                                                 "NI", "CR", "PA", "DO", "CL", "CO", "VE"};
  for (const auto t : kLetter)
    if (territory == t) return Paper::Letter;
  return Paper::A4;
}

PageSize SizeOf(Paper paper) {
  // In points, 72 to the inch: Letter is 8.5 * 72 = 612 by 11 * 72 = 792, and A4 is 210 mm / 25.4
  // * 72 = 595.2756 wide.
  return paper == Paper::Letter ? PageSize{612, 792} : PageSize{595.2756, 841.8898};
}

std::vector<std::string> OutputFiles(const std::string& path, PageFormat format, int pages) {
  // A PDF holds all pages in one file, and a single page keeps the name it was given. Otherwise
  // "out/ws.png" with 3 pages becomes "out/ws-1.png" to "out/ws-3.png", in page order.
  if (format == PageFormat::Pdf || pages == 1) return {path};
  const fs::path p(path);
  std::vector<std::string> out;
  for (int i = 1; i <= pages; ++i) {
    fs::path f = p;
    f.replace_filename(p.stem().string() + "-" + std::to_string(i) + p.extension().string());
    out.push_back(f.string());
  }
  return out;
}

// Draws everything into temporary files first and renames them only at the very end, so a failure
// while drawing or writing leaves existing targets alone. Returns the names of the files written.
std::vector<std::string> WriteSheets(const std::string& path, const std::vector<Sheet>& sheets,
                                     const SheetOptions& options) {
  std::vector<Page> pages;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    pages.push_back({&sheets[i], false, static_cast<int>(i) + 1});
    if (options.answers) pages.push_back({&sheets[i], true, static_cast<int>(i) + 1});
  }
  if (pages.empty()) throw SheetError("no puzzle to print");
  const std::vector<std::string> files =
      OutputFiles(path, options.format, static_cast<int>(pages.size()));
  // Checked for all targets before any drawing, as a rename onto a folder would fail only after
  // the work was done. A target that doesn't exist yet just counts as no folder.
  for (const auto& f : files) {
    std::error_code ec;
    if (fs::is_directory(f, ec)) throw SheetError("cannot write " + f + ": it is a folder");
  }
  const PageSize size = SizeOf(options.paper);
  const int count = static_cast<int>(sheets.size());
  // Cairo holds the address of a TempFile as its stream closure, so each one lives on the heap and
  // doesn't move when the vector grows. Declared before the surfaces, the files also outlive them,
  // and a late write during an unwind still finds its file.
  std::vector<std::unique_ptr<TempFile>> temps;

  if (options.format == PageFormat::Pdf) {
    temps.push_back(std::make_unique<TempFile>(path));
    TempFile& file = *temps.back();
    SurfacePtr surface(
        cairo_pdf_surface_create_for_stream(&TempFile::Write, &file, size.width, size.height));
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, options.title.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "wsgen");
    ContextPtr cr(cairo_create(surface.get()));
    for (const auto& page : pages) {
      PageDrawer(cr.get(), size, options).Draw(*page.sheet, page.answers, page.number, count);
      // Ends the page and starts an empty one; without it all puzzles would be drawn over each
      // other.
      cairo_show_page(cr.get());
    }
    // The context goes first, then finish makes cairo write out the rest of the document through
    // Write. Only after that does the status cover the whole output, so Check has to follow it and
    // Close comes last.
    cr.reset();
    cairo_surface_finish(surface.get());
    Check(surface.get(), file, path);
    file.Close();
  } else {
    for (std::size_t i = 0; i < pages.size(); ++i) {
      temps.push_back(std::make_unique<TempFile>(files[i]));
      TempFile& file = *temps.back();
      const Page& page = pages[i];
      if (options.format == PageFormat::Svg) {
        SurfacePtr surface(
            cairo_svg_surface_create_for_stream(&TempFile::Write, &file, size.width, size.height));
        ContextPtr cr(cairo_create(surface.get()));
        PageDrawer(cr.get(), size, options).Draw(*page.sheet, page.answers, page.number, count);
        cr.reset();
        cairo_surface_finish(surface.get());
        Check(surface.get(), file, files[i]);
      } else {
        const double scale = PngDpi / 72;
        SurfacePtr surface(cairo_image_surface_create(
            CAIRO_FORMAT_RGB24, static_cast<int>(std::ceil(size.width * scale)),
            static_cast<int>(std::ceil(size.height * scale))));
        ContextPtr cr(cairo_create(surface.get()));
        // Lets the same drawing code work in points while the image is measured in pixels.
        cairo_scale(cr.get(), scale, scale);
        PageDrawer(cr.get(), size, options).Draw(*page.sheet, page.answers, page.number, count);
        cr.reset();
        // An image surface writes nothing while it is being drawn on, so this finds failures in
        // creating or drawing it. The PNG writer returns its own status, which is why that is
        // tested separately below.
        Check(surface.get(), file, files[i]);
        const cairo_status_t status =
            cairo_surface_write_to_png_stream(surface.get(), &TempFile::Write, &file);
        if (status != CAIRO_STATUS_SUCCESS) {
          if (file.error() != 0)
            throw SheetError("cannot write " + files[i] + ": " + std::strerror(file.error()));
          throw SheetError("cannot draw " + files[i] + ": " + cairo_status_to_string(status));
        }
      }
      file.Close();
    }
  }
  // Reached only when every file is complete and closed. The files are then renamed one after
  // another, in page order.
  for (auto& t : temps) t->Commit();
  return files;
}

}  // namespace Sheets
