// lexbuild: reads a word list (one uppercase UTF-8 word per line) and writes a lexicon file.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/LetterMap.h"
#include "puzzle/WSLexBuilder.h"

namespace {

using Tamsel::WordSearch::LetterMap;
using Tamsel::WordSearch::WSLexBuilder;

constexpr std::string_view kUsage =
    "usage: lexbuild --in WORDS.txt --out FILE [--letters MAP]\n"
    "  WORDS.txt  one word per line, UTF-8, uppercase A-Z plus the letters of MAP\n"
    "  MAP        lines INDEX<TAB>CHAR giving the characters of letter indexes 26-31\n"
    "             (conventionally stored beside the lexicon as FILE.letters)\n";

struct Failure {
  std::string message;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure{"cannot open " + path};
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) throw Failure{"cannot read " + path};
  return ss.str();
}

int Run(int argc, char** argv) {
  std::optional<std::string> inPath, outPath, lettersPath;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    }
    std::optional<std::string>* target = a == "--in"        ? &inPath
                                         : a == "--out"     ? &outPath
                                         : a == "--letters" ? &lettersPath
                                                            : nullptr;
    if (!target) throw Failure{"unknown argument '" + std::string(a) + "' (see --help)"};
    if (i + 1 >= argc) throw Failure{std::string(a) + " needs a value"};
    *target = argv[++i];
  }
  if (!inPath || !outPath) throw Failure{"--in and --out are required (see --help)"};

  LetterMap letters;
  if (lettersPath) {
    try {
      letters = LetterMap::Parse(ReadFile(*lettersPath));
    } catch (const std::invalid_argument& e) {
      throw Failure{*lettersPath + ": " + e.what()};
    }
  }

  const std::string text = ReadFile(*inPath);
  WSLexBuilder builder(letters);
  std::vector<std::uint8_t> word;
  std::size_t lineNo = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    ++lineNo;
    auto nl = text.find('\n', pos);
    if (nl == std::string::npos) nl = text.size();
    std::string_view line(text.data() + pos, nl - pos);
    pos = nl + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    std::string bad;
    if (!letters.Encode(line, word, &bad))
      throw Failure{*inPath + ":" + std::to_string(lineNo) + ": '" + bad +
                    "' is not a letter of the lexicon"};
    builder.Add(word);
  }

  WSLexBuilder::Stats stats;
  std::vector<std::uint8_t> bytes;
  try {
    bytes = builder.Build(&stats);
  } catch (const Tamsel::WordSearch::WSLexBuildError& e) {
    throw Failure{*inPath + ": " + e.what()};
  }

  std::ofstream out(*outPath, std::ios::binary | std::ios::trunc);
  if (!out) throw Failure{"cannot write " + *outPath};
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw Failure{"cannot write " + *outPath};
  std::cout << "words " << stats.words << ", nodes " << stats.nodes << ", edges " << stats.edges
            << ", bytes " << bytes.size() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const Failure& f) {
    std::cerr << "lexbuild: " << f.message << "\n";
  } catch (const std::exception& e) {
    std::cerr << "lexbuild: " << e.what() << "\n";
  }
  return 2;
}
