// Sheets: printable word-search pages (a puzzle, then its answer key on request) drawn with cairo
// and laid out with pango, written as PDF, SVG or PNG.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/LetterMap.h"

namespace Tamsel::WordSearch {
class WSPuzzle;
}

namespace Sheets {

enum class PageFormat { Pdf, Svg, Png };
enum class Paper { A4, Letter };

// A fault of the output (a folder, an unwritable place, a drawing failure); nothing was written.
class SheetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "a4" or "letter" (any case); none for anything else.
std::optional<Paper> ParsePaper(std::string_view name);
// The paper of the locale the environment names (LC_ALL, then LC_PAPER, then LANG, the first
// set): Letter for the territories that use it (US, CA, MX, the Philippines and most of Central
// America, Chile, Colombia, Venezuela), A4 for any other or none.
Paper PaperFromLocale(const char* lcAll, const char* lcPaper, const char* lang);
// Page size in points (1/72 inch).
struct PageSize {
  double width, height;
};
PageSize SizeOf(Paper paper);

// Pixels per inch of PNG pages.
constexpr double PngDpi = 150;

struct Sheet {
  const Tamsel::WordSearch::WSPuzzle* puzzle = nullptr;
  // Bottom-right corner: what names the puzzle ("Code: ..." or "Seed: ...").
  std::string corner;
};

struct SheetOptions {
  PageFormat format = PageFormat::Pdf;
  Paper paper = Paper::A4;
  std::string title = "Word Search";
  // An answer-key page after each puzzle page.
  bool answers = false;
  // The characters of the puzzles' letter indexes 26-31.
  Tamsel::WordSearch::LetterMap letters;
};

// The files a run of `pages` pages writes to `path`: `path` itself for a PDF or a single page;
// for several SVG or PNG pages, one file each with the page number before the extension
// (sheet.png: sheet-1.png, sheet-2.png, ...).
std::vector<std::string> OutputFiles(const std::string& path, PageFormat format, int pages);

// Draws one page per sheet (two with answers) and writes them. Every file is written to a
// temporary file beside it and renamed into place only when all pages were drawn and written, so
// a failure leaves nothing half-written. Returns the files written. Throws SheetError.
std::vector<std::string> WriteSheets(const std::string& path, const std::vector<Sheet>& sheets,
                                     const SheetOptions& options);

}  // namespace Sheets
