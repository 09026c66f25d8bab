// lexbuild: reads a word list (one uppercase UTF-8 word per line) and writes a lexicon file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/ProgramInfo.h"
#include "puzzle/LetterMap.h"
#include "puzzle/WSLexBuilder.h"

namespace {

using Tamsel::WordSearch::LetterMap;
using Tamsel::WordSearch::WSLexBuilder;

// Turns a word list into a lexicon file in one pass: the arguments are parsed, the optional letter
// map is loaded, each non-blank line is encoded through that map and added to the builder, and the
// built graph is written out. The map has to be loaded before the builder is made and the first
// line is encoded, since both work from it. The output path is not touched until the build has
// succeeded. Problems on the way are thrown, and the entry point turns them into one line on
// standard error and exit status 2.
constexpr std::string_view kUsage =
    "Usage: lexbuild --in WORDS.txt --out FILE [--letters MAP]\n"
    "Builds the packed word graph of a lexicon (the file the game reads as Lex/CODE) from a\n"
    "word list; the file is written whole or not at all.\n"
    "  --in WORDS.txt  one word per line, UTF-8, uppercase A-Z plus the letters of MAP\n"
    "  --out FILE      the lexicon to write (never the --in or --letters file)\n"
    "  --letters MAP   lines INDEX<TAB>CHAR giving the characters of letter indexes 26-31\n"
    "                  (conventionally stored beside the lexicon as FILE.letters)\n"
    "  -h, --help      this text\n"
    "  --version       prints the program's name and version\n";

// Not derived from std::exception, so main needs a handler of its own for it.
struct Failure {
  std::string message;
};

// The largest word list or letter map read; anything longer is refused, not read on.
constexpr std::size_t kMaxInputBytes = 4u << 20;

// The error number is an argument because cleanup calls such as close and unlink may change errno
// before the message is built.
[[noreturn]] void SystemFailure(const std::string& what, const std::string& path, int err) {
  throw Failure{what + " " + path + ": " + std::strerror(err)};
}

// A regular file of at most kMaxInputBytes (a FIFO or a device is refused, not waited on).
std::string ReadFile(const std::string& path) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer before fstat gets the chance to
  // refuse it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) SystemFailure("cannot open", path, errno);
  // Closes the descriptor on every way out, the throws below included.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) SystemFailure("cannot inspect", path, errno);
  if (!S_ISREG(st.st_mode)) throw Failure{"cannot read " + path + ": not a regular file"};
  const int flags = ::fcntl(fd, F_GETFL);
  // The flag was needed for the open alone; the reads below are ordinary blocking ones.
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::string bytes;
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      SystemFailure("cannot read", path, errno);
    }
    if (n == 0) break;
    // Checked before appending, so a file of exactly 4194304 bytes passes and one byte more is
    // refused.
    if (bytes.size() + static_cast<std::size_t>(n) > kMaxInputBytes)
      throw Failure{path + " is larger than " + std::to_string(kMaxInputBytes) + " bytes"};
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  return bytes;
}

// Whether two paths name one file (the second may not exist yet).
bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  struct stat sa {
  }, sb{};
  // Device and inode together identify a file, so a link to the input is caught under another
  // name. If either stat fails, the paths count as different.
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// Writes through a temporary file beside `path`, so a failed write never leaves half a lexicon.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::string tmp = path + ".tmp";
  ::unlink(tmp.c_str());
  // O_EXCL makes the open fail if the name exists again after the unlink, so the bytes go only
  // into a file created here.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) SystemFailure("cannot write", path, errno);
  std::size_t done = 0;
  // write may take fewer bytes than asked, so each round resumes at `done`. A return of 0 becomes
  // EIO, since retrying it might never make progress.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n < 0 ? errno : EIO;
      ::close(fd);
      ::unlink(tmp.c_str());
      SystemFailure("cannot write", path, err);
    }
    done += static_cast<std::size_t>(n);
  }
  // close can report a delayed write error, so it is checked before rename puts the new file in
  // place of the old one.
  if (::close(fd) != 0 || ::rename(tmp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    SystemFailure("cannot write", path, err);
  }
}

int Run(int argc, char** argv) {
  std::optional<std::string> inPath, outPath, lettersPath;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    }
    // The next argument is taken as the value whatever it looks like, and a repeated option keeps
    // its last value.
    std::optional<std::string>* target = a == "--in"        ? &inPath
                                         : a == "--out"     ? &outPath
                                         : a == "--letters" ? &lettersPath
                                                            : nullptr;
    if (!target) throw Failure{"unknown argument '" + std::string(a) + "' (see --help)"};
    if (i + 1 >= argc) throw Failure{std::string(a) + " needs a value"};
    *target = argv[++i];
  }
  if (!inPath || !outPath) throw Failure{"--in and --out are required (see --help)"};
  if (SameFile(*inPath, *outPath)) throw Failure{"--out must not be the --in file " + *inPath};
  if (lettersPath && SameFile(*lettersPath, *outPath))
    throw Failure{"--out must not be the --letters file " + *lettersPath};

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
    // A last line without a newline ends at the end of the text; pos then becomes size + 1, which
    // ends the loop.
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

  WriteFile(*outPath, bytes);
  std::cout << "words " << stats.words << ", nodes " << stats.nodes << ", edges " << stats.edges
            << ", bytes " << bytes.size() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (Engine::ProgramInfo::PrintVersionIfAsked(argc, argv, "lexbuild")) return 0;
  try {
    return Run(argc, argv);
  } catch (const Failure& f) {
    std::cerr << "lexbuild: " << f.message << "\n";
  } catch (const std::exception& e) {
    std::cerr << "lexbuild: " << e.what() << "\n";
  }
  return 2;
}
