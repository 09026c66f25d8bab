// The Debian package: built with cpack, unpacked into a scratch root with dpkg-deb, its files and
// metadata checked, and its programs run from there under strace without reaching the source tree.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Ran {
  int exitCode = -1;  // -1: not started, or ended by a signal
  std::string out;
  std::string err;
};

// Runs `argv` (no shell) in `folder` with the test's environment less LETTERGROVE_DATA (which
// would point the programs at a data folder of its own), standard output and error kept.
Ran Spawn(const std::vector<std::string>& argv, const std::string& folder) {
  static int runs = 0;
  const std::string outFile = folder + "/.run" + std::to_string(++runs) + ".out";
  const std::string errFile = folder + "/.run" + std::to_string(runs) + ".err";
  std::vector<std::string> args = argv;
  std::vector<char*> rawArgs;
  for (std::string& a : args) rawArgs.push_back(a.data());
  rawArgs.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (!std::string(*e).starts_with("LETTERGROVE_DATA=")) env.emplace_back(*e);
  std::vector<char*> rawEnv;
  for (std::string& e : env) rawEnv.push_back(e.data());
  rawEnv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  Ran run;
  pid_t pid = 0;
  if (posix_spawnp(&pid, rawArgs[0], &actions, nullptr, rawArgs.data(), rawEnv.data()) == 0) {
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = TestSupport::ReadFile(outFile);
  run.err = TestSupport::ReadFile(errFile);
  return run;
}

std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

}  // namespace

TEST(Package, TheDebianPackageInstallsAndItsProgramsRunFromTheScratchRootAlone) {
  TestSupport::TempDir scratch("lg-package");
  const std::string out = scratch / "out";
  const std::string root = scratch / "root";
  const std::string work = scratch / "work";
  fs::create_directories(out);
  fs::create_directories(work);
  const std::string version = FirstLine(TestSupport::ReadFile(LG_VERSION_FILE));
  ASSERT_FALSE(version.empty());

  // cpack builds the package from the build tree's install rules.
  const Ran cpack = Spawn({LG_CPACK, "-G", "DEB", "--config", LG_CPACK_CONFIG, "-B", out}, work);
  ASSERT_EQ(cpack.exitCode, 0) << cpack.out << cpack.err;
  std::string deb;
  for (const auto& entry : fs::directory_iterator(out))
    if (entry.path().extension() == ".deb") deb = entry.path().string();
  ASSERT_FALSE(deb.empty()) << cpack.out;
  EXPECT_EQ(fs::path(deb).filename().string(), "lettergrove_" + version + "_amd64.deb");

  // Its control data: the version, and the libraries the programs link as dependencies.
  const Ran info = Spawn({"dpkg-deb", "--field", deb, "Package", "Version", "Depends"}, work);
  ASSERT_EQ(info.exitCode, 0) << info.err;
  EXPECT_NE(info.out.find("Package: lettergrove\n"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("Version: " + version + "\n"), std::string::npos) << info.out;
  for (const char* dependency : {"libc6", "libstdc++6", "libsdl2-2.0-0", "libsdl2-ttf-2.0-0",
                                 "libsdl2-image-2.0-0", "libcurl4", "fonts-dejavu-core"})
    EXPECT_NE(info.out.find(dependency), std::string::npos) << dependency << " in " << info.out;

  // Unpacked into the scratch root: the files where a desktop looks for them.
  const Ran unpack = Spawn({"dpkg-deb", "-x", deb, root}, work);
  ASSERT_EQ(unpack.exitCode, 0) << unpack.err;
  const std::string usr = root + "/usr";
  std::vector<std::string> files = {
      "share/lettergrove/Lex/en",
      "share/lettergrove/Lex/pl.letters",
      "share/lettergrove/ThemesData.json",
      "share/lettergrove/RemoteConfigDefaults.json",
      "share/lettergrove/icons/lettergrove-64.png",
      "share/lettergrove/api-example/remote-settings/lettergrove.json",
      "share/applications/lettergrove.desktop",
      "share/metainfo/org.lettergrove.lettergrove.metainfo.xml",
      "share/icons/hicolor/scalable/apps/lettergrove.svg",
  };
  for (const char* size : {"16", "24", "32", "48", "64", "128", "256", "512"})
    files.push_back(std::string("share/icons/hicolor/") + size + "x" + size +
                    "/apps/lettergrove.png");
  for (const char* program : {"lettergrove", "wsgen", "lexbuild", "stwdump", "lettergrove-api"}) {
    files.push_back(std::string("bin/") + program);
    files.push_back(std::string("share/man/man1/") + program + ".1.gz");
  }
  for (const std::string& file : files) EXPECT_TRUE(fs::is_regular_file(usr + "/" + file)) << file;

  // The desktop entry and the AppStream metadata as installed pass their validators.
  const Ran desktop =
      Spawn({"desktop-file-validate", usr + "/share/applications/lettergrove.desktop"}, work);
  EXPECT_EQ(desktop.exitCode, 0) << desktop.out << desktop.err;
  EXPECT_EQ(desktop.out + desktop.err, "");
  const Ran appstream = Spawn({"appstreamcli", "validate", "--no-net",
                               usr + "/share/metainfo/org.lettergrove.lettergrove.metainfo.xml"},
                              work);
  EXPECT_EQ(appstream.exitCode, 0) << appstream.out << appstream.err;
  const std::string metainfo =
      TestSupport::ReadFile(usr + "/share/metainfo/org.lettergrove.lettergrove.metainfo.xml");
  EXPECT_NE(metainfo.find("<release version=\"" + std::string(LG_PROJECT_VERSION) + "\""),
            std::string::npos);

  // The installed programs run from the scratch root; strace records every path they look at,
  // none of which may lie in the source tree (which holds the build tree here).
  const std::string source = fs::canonical(LG_SOURCE_DIR).string() + "/";
  const auto traced = [&](const std::string& name, std::vector<std::string> args) {
    std::vector<std::string> argv = {
        "strace", "-f", "-qq", "-e", "trace=%file,%process", "-o", work + "/" + name + ".trace"};
    argv.push_back(usr + "/bin/" + name);
    argv.insert(argv.end(), args.begin(), args.end());
    Ran run = Spawn(argv, work);
    const std::string trace = TestSupport::ReadFile(work + "/" + name + ".trace");
    EXPECT_NE(trace.find(usr + "/bin/" + name), std::string::npos) << "strace traced nothing";
    std::size_t at = trace.find(source);
    EXPECT_EQ(at, std::string::npos)
        << name << " reached the source tree: "
        << trace.substr(trace.rfind('\n', at) + 1, trace.find('\n', at) - trace.rfind('\n', at));
    return run;
  };

  const Ran version_run = traced("lettergrove", {"--version"});
  EXPECT_EQ(version_run.exitCode, 0);
  EXPECT_EQ(version_run.out, "lettergrove " + version + "\n");

  const Ran game =
      traced("lettergrove", {"--headless", "--autoplay", "--data-dir", work + "/game-data"});
  EXPECT_EQ(game.exitCode, 0) << game.err;
  EXPECT_NE(game.err.find("Puzzle shown"), std::string::npos) << game.err;
  EXPECT_TRUE(fs::is_regular_file(work + "/game-data/best_times")) << "the puzzle was solved";

  // The installed wsgen prints the puzzle the build tree's prints: the same lexicon and seed.
  const std::vector<std::string> args = {"--lang", "de", "--size", "9x7", "--seed", "7"};
  const Ran installed = traced("wsgen", args);
  EXPECT_EQ(installed.exitCode, 0) << installed.err;
  std::vector<std::string> buildArgv = {LG_BUILD_WSGEN};
  buildArgv.insert(buildArgv.end(), args.begin(), args.end());
  const Ran built = Spawn(buildArgv, work);
  ASSERT_EQ(built.exitCode, 0) << built.err;
  EXPECT_EQ(installed.out, built.out);
  EXPECT_GE(FirstLine(installed.out).size(), 9u) << installed.out;
}
