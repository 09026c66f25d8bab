// wsgen's printable pages and word-list puzzles as a user runs them: pages rendered back with
// pdftoppm, their text read with pdftotext, failures that leave nothing behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "apps/wsgen/print/Sheets.h"
#include "tests/support/Files.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using Result = TestSupport::ToolResult;
using TestSupport::RunTool;

// A page rendered by pdftoppm (binary PPM).
struct Image {
  int width = 0, height = 0;
  // Three bytes per pixel, row after row with no padding, starting at the top left.
  std::string rgb;

  // Has no range check: x must be below width and y below height. The cast to unsigned matters
  // because a plain char may be signed, which would turn values above 127 negative.
  const unsigned char* At(int x, int y) const {
    return reinterpret_cast<const unsigned char*>(rgb.data()) + 3 * (y * width + x);
  }
  // Share of the pixels of a box (fractions of the page) that are dark, and that are coloured.
  double Share(double x0, double y0, double x1, double y1, bool coloured) const {
    int hits = 0, all = 0;
    for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
      for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
        const unsigned char* p = At(x, y);
        const int lo = std::min({p[0], p[1], p[2]}), hi = std::max({p[0], p[1], p[2]});
        // Coloured means that the channels differ by more than 60, so any grey, black or white
        // counts as uncoloured. Dark means that even the brightest channel is below 100. For
        // example 250, 200, 180 is coloured with a spread of 70 and is not dark.
        hits += coloured ? hi - lo > 60 : hi < 100;
        ++all;
      }
    // A box too small to hold a pixel gives 0 instead of a division by zero.
    return all ? static_cast<double>(hits) / all : 0;
  }
};

Image ReadPpm(const std::string& path) {
  const std::string bytes = TestSupport::ReadFile(path);
  std::istringstream in(bytes);
  std::string magic;
  int maxval = 0;
  Image img;
  in >> magic >> img.width >> img.height >> maxval;
  // Exactly one whitespace byte separates the header from the pixels. Skipping whitespace in
  // general could swallow pixel bytes that happen to have such values.
  in.get();
  EXPECT_EQ(magic, "P6");
  EXPECT_EQ(maxval, 255);
  img.rgb = bytes.substr(static_cast<std::size_t>(in.tellg()));
  // At relies on this size, since it reads without checking.
  EXPECT_EQ(img.rgb.size(), static_cast<std::size_t>(img.width) * img.height * 3);
  return img;
}

class Sheets : public ::testing::Test {
 protected:
  // input is the text for the program's standard input; it is null in the runs that pipe nothing.
  Result WsGen(const std::vector<std::string>& args, const std::string* input = nullptr) {
    return RunTool(WSGEN_PATH, args, dir, input);
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  // The pages of a PDF at `dpi`, in order.
  std::vector<Image> Render(const std::string& pdf, int dpi) {
    const fs::path pages = dir / "pages";
    fs::create_directories(pages);
    const auto r =
        RunTool(PDFTOPPM_PATH, {"-r", std::to_string(dpi), pdf, (pages / "p").string()}, dir);
    EXPECT_EQ(r.status, 0) << r.err;
    // The set sorts the names, since a directory is listed in no fixed order. pdftoppm pads page
    // numbers to equal width, so name order is page order.
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(pages)) names.insert(e.path().string());
    std::vector<Image> images;
    for (const auto& n : names) images.push_back(ReadPpm(n));
    // Removed so that a later Render finds only its own pages and Files does not list the folder.
    fs::remove_all(pages);
    return images;
  }
  // The "-" sends the text to standard output, so no extra file appears in the folder that Files
  // lists.
  std::string Text(const std::string& pdf) {
    const auto r = RunTool(PDFTOTEXT_PATH, {"-layout", pdf, "-"}, dir);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  }
  // Names directly inside the folder, subfolders included but not their contents. Comparing the
  // whole set also catches files nobody asked for.
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
  }

  // Declared before dir, which is initialised from it.
  TestSupport::TempDir _tmp{"lg-sheets"};
  fs::path dir = _tmp.Path();
};

TEST_F(Sheets, PdfWithAnswerKeys) {
  const auto r = WsGen({"--seed", "7", "--count", "3", "--answers", "--format", "pdf", "--out",
                        Path("class.pdf"), "--title", "Class 4B", "--paper", "a4"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Files(), (std::set<std::string>{"class.pdf"}));  // no temporary file left
  const auto pages = Render(Path("class.pdf"), 40);
  // Three puzzles, each followed by its key, give six pages; the keys are at the odd indexes.
  ASSERT_EQ(pages.size(), 6u);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(i);
    const Image& p = pages[i];
    // 210 mm is 8.27 inches, or 330.7 pixels at 40 dpi; the tolerance of 1 allows for either way
    // of rounding.
    EXPECT_NEAR(p.width, 331, 1);  // A4 at 40 dpi
    EXPECT_NEAR(p.height, 468, 1);
    // The grid's band holds letters; the margins hold nothing.
    EXPECT_GT(p.Share(0.15, 0.15, 0.85, 0.6, false), 0.03);
    // The leftmost twentieth of the page over its full height, which is columns 0 to 15 of 331.
    EXPECT_EQ(p.Share(0, 0, 0.05, 1, false), 0);
    // Capsules are coloured: only the answer pages (every second one) have them.
    const double colour = p.Share(0.1, 0.1, 0.9, 0.7, true);
    if (i % 2 == 1) {
      EXPECT_GT(colour, 0.05);
    } else {
      EXPECT_EQ(colour, 0);
    }
  }
  EXPECT_NE(pages[0].rgb, pages[1].rgb);
  EXPECT_NE(pages[0].rgb, pages[2].rgb);  // another puzzle

  // The title, the key's subtitle and each puzzle's code in its corner.
  const std::string text = Text(Path("class.pdf"));
  EXPECT_NE(text.find("Class 4B"), std::string::npos);
  EXPECT_NE(text.find("Answer key"), std::string::npos);
  EXPECT_NE(text.find("Puzzle 3 of 3"), std::string::npos);
  std::size_t codes = 0;
  // Searching on from at + 1 keeps the loop from finding the same place again. Six matches mean
  // one code for each page, keys included.
  for (auto at = text.find("Code: "); at != std::string::npos; at = text.find("Code: ", at + 1))
    ++codes;
  EXPECT_EQ(codes, 6u);
}

TEST_F(Sheets, PaperSizes) {
  // At 72 dpi one pixel is one point, so the expected numbers are the paper sizes in points: 8.5
  // by 11 inches is 612 by 792. The rows also show that the size may be written in either case.
  const struct {
    std::vector<std::string> extra;
    int width, height;
  } cases[] = {{{"--paper", "letter"}, 612, 792}, {{"--paper", "A4"}, 595, 842}};
  for (const auto& c : cases) {
    std::vector<std::string> args{"--seed", "1", "--format", "pdf", "--out", Path("p.pdf")};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    // Both rows write to p.pdf, so the second run has to replace the file of the first.
    ASSERT_EQ(WsGen(args).status, 0);
    const auto pages = Render(Path("p.pdf"), 72);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, c.width, 1);
    EXPECT_NEAR(pages[0].height, c.height, 1);
  }
}

TEST_F(Sheets, NativeLettersPrintAsThemselves) {
  // Each language decides which letters survive: German turns ß into SS, so straße is printed as
  // the seven letters of STRASSE, and Spanish keeps Ñ but drops the accent of canción. Polish
  // keeps all its own letters.
  const struct {
    const char* language;
    const char* words;
    std::vector<std::string> expected;
  } cases[] = {
      {"de", "Äpfel\nstraße\nMöhre\nGrüße\n", {"ÄPFEL", "STRASSE", "MÖHRE", "GRÜSSE"}},
      {"es", "niño\naño\ncanción\n", {"NIÑO", "AÑO", "CANCION"}},
      {"pl", "łąka\nświęto\nćma\nwóz\n", {"ŁĄKA", "ŚWIĘTO", "ĆMA", "WÓZ"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    TestSupport::WriteFile(Path("w.txt"), c.words);
    const auto r =
        WsGen({"--lang", c.language, "--words", Path("w.txt"), "--size", "9x9", "--seed", "5",
               "--format", "pdf", "--out", Path("n.pdf"), "--title", "Łódź Ñandú Größe"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = Text(Path("n.pdf"));
    // The title is printed as given, with its case and with letters that the puzzle's language may
    // lack.
    EXPECT_NE(text.find("Łódź Ñandú Größe"), std::string::npos) << text;
    for (const auto& w : c.expected) EXPECT_NE(text.find(w), std::string::npos) << w;
    EXPECT_NE(text.find("Seed: 5"), std::string::npos);
  }
}

TEST_F(Sheets, SvgAndPngPages) {
  ASSERT_EQ(WsGen({"--seed", "2", "--answers", "--format", "svg", "--out", Path("s.svg")}).status,
            0);
  ASSERT_EQ(WsGen({"--seed", "2", "--format", "png", "--out", Path("one.png")}).status, 0);
  // Two SVG pages need two files and get numbers, while the single PNG page keeps the name that
  // was asked for.
  EXPECT_EQ(Files(), (std::set<std::string>{"s-1.svg", "s-2.svg", "one.png"}));
  EXPECT_NE(TestSupport::ReadFile(Path("s-1.svg")).find("<svg"), std::string::npos);
  EXPECT_NE(TestSupport::ReadFile(Path("s-1.svg")), TestSupport::ReadFile(Path("s-2.svg")));
  // The eight bytes with which every PNG file begins.
  EXPECT_EQ(TestSupport::ReadFile(Path("one.png")).substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST_F(Sheets, WordListsFromAFileOrStandardInput) {
  const std::string words = "apple\nbanana\n\ncherry\nApple\nfig\n";
  TestSupport::WriteFile(Path("fruit.txt"), words);
  const auto file = WsGen({"--words", Path("fruit.txt"), "--size", "8x8", "--seed", "11"});
  ASSERT_EQ(file.status, 0) << file.err;
  EXPECT_NE(file.err.find("line 5 repeats line 1"), std::string::npos) << file.err;
  // Grid, blank line, the four words sorted.
  EXPECT_NE(file.out.find("\n\nAPPLE\nBANANA\nCHERRY\nFIG\n"), std::string::npos) << file.out;
  const auto piped = WsGen({"--words", "-", "--size", "8x8", "--seed", "11"}, &words);
  ASSERT_EQ(piped.status, 0) << piped.err;
  // The same words, size and seed must give the same puzzle, whether read from a file or from
  // standard input.
  EXPECT_EQ(piped.out, file.out);
  // Right and down only: every word reads left to right or top to bottom.
  const auto young = WsGen({"--words", Path("fruit.txt"), "--size", "8x8", "--seed", "11",
                            "--directions", "right,down", "--format", "json"});
  ASSERT_EQ(young.status, 0) << young.err;
  const auto j = nlohmann::json::parse(young.out);
  // Stops the test here on a wrong count; with an empty list the loop below would check nothing
  // and pass.
  ASSERT_EQ(j["words"].size(), 4u);
  for (const auto& w : j["words"]) {
    const auto& c = w["cells"];
    // A cell is its column followed by its row, and the step between a word's first two cells
    // gives its direction: (1, 0) is right and (0, 1) is down.
    const int dx = c[1][0].get<int>() - c[0][0].get<int>();
    const int dy = c[1][1].get<int>() - c[0][1].get<int>();
    EXPECT_TRUE((dx == 1 && dy == 0) || (dx == 0 && dy == 1)) << w.dump();
  }
}

TEST_F(Sheets, UnplacedWordsAreListedAndTheStatusSaysSo) {
  TestSupport::WriteFile(Path("many.txt"), "abcd\nefgh\nijkl\nmnop\n");
  // The grid is 4 wide and 2 high and words may only run right, so each four-letter word fills a
  // whole row. The first two take both rows, and ijkl and mnop are left over.
  const auto r = WsGen({"--words", Path("many.txt"), "--size", "4x2", "--directions", "right",
                        "--format", "pdf", "--out", Path("m.pdf")});
  // Status 1 means that pages were written but words are missing, as opposed to 2 for input that
  // cannot be used.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no room for 'ijkl' (line 3)"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("no room for 'mnop' (line 4)"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(Path("m.pdf")));
}

TEST_F(Sheets, BadInputFailsInOneLineAndWritesNothing) {
  TestSupport::WriteFile(Path("ok.txt"), "cat\ndog\n");
  TestSupport::WriteFile(Path("empty.txt"), "\n \n");
  TestSupport::WriteFile(Path("long.txt"), "cat\nhippopotamus\n");
  TestSupport::WriteFile(Path("greek.txt"), "cat\nλόγος\n");
  fs::create_directories(dir / "folder");
  const auto out = Path("out.pdf");
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--words", Path("missing.txt")}, "missing.txt: No such file or directory"},
      {{"--words", Path("folder")}, "folder: Is a directory"},
      {{"--words", Path("empty.txt")}, "the list holds no word"},
      {{"--words", Path("long.txt"), "--size", "8x8"},
       "line 2: 'hippopotamus' has 12 letters; the longest line of a 8x8 grid"},
      {{"--words", Path("greek.txt")}, "line 2: 'λόγος': 'λ' is not a letter"},
      {{"--words", Path("ok.txt"), "--directions", "sideways"}, "unknown direction 'sideways'"},
      {{"--directions", "right"}, "--directions needs --words"},
      {{"--format", "pdf", "--out", Path("folder")}, "is a folder"},
      {{"--format", "pdf", "--out", Path("no/such/dir/x.pdf")}, "No such file or directory"},
      {{"--format", "pdf", "--out", out, "--paper", "a5"}, "unknown paper size 'a5'"},
      {{"--format", "pdf"}, "need --out FILE"},
      {{"--title", "T"}, "need --format pdf, svg or png"},
      {{"--format", "pdf", "--out", Path("ok.txt"), "--words", Path("ok.txt")},
       "must not be the --words file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> args = c.args;
    // Rows that name none of these options get a valid PDF output, so that their own mistake is
    // the only one. The others test the output options themselves and run just as written.
    if (std::find(args.begin(), args.end(), "--out") == args.end() &&
        std::find(args.begin(), args.end(), "--format") == args.end() &&
        std::find(args.begin(), args.end(), "--title") == args.end()) {
      args.insert(args.end(), {"--format", "pdf", "--out", out});
    }
    const auto r = WsGen(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // The first line break must be the last character, which means exactly one line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    // Only the files made by the test may exist, so neither out.pdf nor a temporary file has been
    // left by any row.
    EXPECT_EQ(Files(),
              (std::set<std::string>{"ok.txt", "empty.txt", "long.txt", "greek.txt", "folder"}));
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
  }
  // The last row names the word list as its output as well, so this shows that the list was not
  // overwritten.
  EXPECT_EQ(TestSupport::ReadFile(Path("ok.txt")), "cat\ndog\n");
}

TEST(SheetHelpers, PaperFromTheLocale) {
  using ::Sheets::Paper;
  // The first of the three that is set decides, in the order all, paper, lang: en_CA as paper wins
  // over de_DE as lang and gives Letter. The regions US, CA and MX give Letter here and the other
  // rows A4; a suffix such as .UTF-8 or @euro does not matter.
  const struct {
    const char *all, *paper, *lang;
    Paper expected;
  } cases[] = {
      {nullptr, nullptr, nullptr, Paper::A4},
      {nullptr, nullptr, "en_US.UTF-8", Paper::Letter},
      {nullptr, nullptr, "en_GB.UTF-8", Paper::A4},
      {nullptr, "en_CA.UTF-8", "de_DE.UTF-8", Paper::Letter},
      {"de_DE.UTF-8", "en_US.UTF-8", nullptr, Paper::A4},
      {"", "", "es_MX", Paper::Letter},
      {nullptr, nullptr, "C", Paper::A4},
      {nullptr, nullptr, "C.UTF-8", Paper::A4},
      {nullptr, nullptr, "fr_CA@euro", Paper::Letter},
      {nullptr, nullptr, "pl_PL", Paper::A4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(::Sheets::PaperFromLocale(c.all, c.paper, c.lang), c.expected)
        << (c.lang ? c.lang : "-");
  EXPECT_EQ(::Sheets::ParsePaper("Letter"), Paper::Letter);
  EXPECT_EQ(::Sheets::ParsePaper("a4"), Paper::A4);
  // An unknown name gives no value instead of falling back to a default size.
  EXPECT_EQ(::Sheets::ParsePaper("legal"), std::nullopt);
}

TEST(SheetHelpers, OutputFiles) {
  using ::Sheets::OutputFiles;
  using ::Sheets::PageFormat;
  // A PDF holds all its pages in one file, so four pages still give one name.
  EXPECT_EQ(OutputFiles("a/s.pdf", PageFormat::Pdf, 4), (std::vector<std::string>{"a/s.pdf"}));
  EXPECT_EQ(OutputFiles("s.png", PageFormat::Png, 1), (std::vector<std::string>{"s.png"}));
  // The number goes before the extension and the folder is kept; a name without an extension, as
  // below, gets it at the end.
  EXPECT_EQ(OutputFiles("d/s.svg", PageFormat::Svg, 2),
            (std::vector<std::string>{"d/s-1.svg", "d/s-2.svg"}));
  EXPECT_EQ(OutputFiles("page", PageFormat::Png, 2),
            (std::vector<std::string>{"page-1", "page-2"}));
}

}  // namespace
