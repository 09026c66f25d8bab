// The platform's POSIX file system and file-backed key-value store, on a temporary folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/base/FileKeyValueStore.h"
#include "platform/base/PosixFileSystem.h"
#include "tests/persistence/STWTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnv.h"

using StwTest::Bytes;
using TestSupport::TempDir;

namespace {

using TestSupport::ScopedEnv;

// Exercises the POSIX file system object and the key-value store kept in the data folder. The file
// system tests go from plain whole-file calls to names that turn out to be a link, a FIFO, a
// device or a place on a read-only mount, where a write has to end in Engine::FileError. One test
// swaps the process-wide file system and its default path, and has to undo both because they
// outlive it. The store tests save through one object and then look with a second object, with
// Decode or at the files on disk, so that state in memory cannot hide a bad write.
TEST(PosixFileSystem, WholeFileOperations) {
  TempDir dir;
  Engine::PosixFileSystem fs(dir.Path());
  EXPECT_EQ(fs.PersistentDataPath(), dir.Path());

  const std::string folder = dir / "a/b/c";
  EXPECT_FALSE(fs.DirectoryExists(folder));
  fs.CreateDirectories(folder);
  EXPECT_TRUE(fs.DirectoryExists(folder));
  fs.CreateDirectories(folder);  // existing: nothing to do

  // Three mebibytes plus 17 bytes, 3145745 in all, so a transfer done in power-of-two blocks ends
  // on a partial block.
  Bytes big(3 * 1024 * 1024 + 17);
  // The cast keeps the low byte: i = 36 gives 252, i = 37 gives 259 - 256 = 3. The pattern repeats
  // after 256 bytes, so data shifted by less than that no longer matches.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
  const std::string file = folder + "/f";
  fs.WriteFile(file, big, true);
  EXPECT_TRUE(fs.FileExists(file));
  // A name answers to one of the two questions: an existing file is no directory, and an existing
  // folder is no file.
  EXPECT_FALSE(fs.DirectoryExists(file));
  EXPECT_FALSE(fs.FileExists(folder));
  EXPECT_EQ(fs.ReadFile(file), big);
  fs.WriteFile(file, Bytes{1, 2}, false);  // truncates
  EXPECT_EQ(fs.ReadFile(file), (Bytes{1, 2}));
  fs.AppendFile(file, Bytes{3});
  EXPECT_EQ(fs.ReadFile(file), (Bytes{1, 2, 3}));

  // Gives the same file a second name, which lets the rename further down show what happens to the
  // old contents.
  fs.Link(file, folder + "/g");
  EXPECT_EQ(fs.ReadFile(folder + "/g"), (Bytes{1, 2, 3}));
  EXPECT_THROW(fs.Link(file, folder + "/g"), Engine::FileError) << "the new name must not exist";

  fs.WriteFile(folder + "/h", Bytes{9}, true);
  // The rename moves a name, not bytes. The old file lives on under g, so file reads {9} while g
  // still reads {1, 2, 3}.
  fs.Rename(folder + "/h", file);  // replaces
  EXPECT_EQ(fs.ReadFile(file), (Bytes{9}));
  EXPECT_EQ(fs.ReadFile(folder + "/g"), (Bytes{1, 2, 3})) << "the link keeps the old contents";
  EXPECT_FALSE(fs.FileExists(folder + "/h"));
  // There is no result to look at; the call passes by not throwing.
  fs.SyncDirectory(folder);

  fs.Remove(file);
  fs.Remove(file);  // missing: no error
  EXPECT_FALSE(fs.FileExists(file));
}

// Each case checks two things: the call throws, and the victim still holds its two bytes. The
// second check is needed because a call could write through the link first and fail afterwards.
TEST(PosixFileSystem, NeverWritesThroughAPlantedLink) {
  TempDir dir;
  Engine::PosixFileSystem fs(dir.Path());
  const std::string victim = dir / "victim";
  fs.WriteFile(victim, Bytes{7, 7}, false);
  struct {
    const char* name;
    std::function<void(const std::string&)> op;
  } cases[] = {
      {"new file", [&](const std::string& p) { fs.WriteNewFile(p, Bytes{1}, true); }},
      {"append", [&](const std::string& p) { fs.AppendFile(p, Bytes{1}); }},
  };
  for (const auto& c : cases) {
    // Each case gets a link name of its own, since symlink() fails on a name that is taken and the
    // ASSERT would end the test.
    const std::string link = dir / (std::string("link-") + c.name);
    ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
    EXPECT_THROW(c.op(link), Engine::FileError) << c.name;
    EXPECT_EQ(fs.ReadFile(victim), (Bytes{7, 7})) << c.name;
  }
  // A stale regular file is replaced by a new one (not truncated in place: a hard link to it
  // keeps its contents).
  const std::string stale = dir / "stale";
  fs.WriteFile(stale, Bytes{5, 5, 5}, false);
  fs.Link(stale, dir / "other-name");
  fs.WriteNewFile(stale, Bytes{1}, true);
  EXPECT_EQ(fs.ReadFile(stale), (Bytes{1}));
  // Truncating in place would have turned this into {1} as well, because both names would still
  // share one file.
  EXPECT_EQ(fs.ReadFile(dir / "other-name"), (Bytes{5, 5, 5}));
}

TEST(PosixFileSystem, BoundedReads) {
  TempDir dir;
  Engine::PosixFileSystem fs(dir.Path());
  const std::string file = dir / "f";
  fs.WriteFile(file, Bytes(100, 1), false);
  // The bound is inclusive: 100 bytes pass with a limit of 100 and throw with 99.
  EXPECT_EQ(fs.ReadFileBounded(file, 100).size(), 100u);
  EXPECT_THROW(fs.ReadFileBounded(file, 99), Engine::FileError);
  // The device gives zeros without end, so a read that waited for the end of the data would not
  // return. The limit here is 1 MiB.
  EXPECT_THROW(fs.ReadFileBounded("/dev/zero", 1 << 20), Engine::FileError);
  // Nothing opens the other end of this FIFO. A blocking open for reading would hang the whole
  // test run instead of failing it.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  EXPECT_THROW(fs.ReadFile(dir / "fifo"), Engine::FileError) << "a FIFO is refused, not waited on";
}

// A FIFO or a device planted at a name the game writes is refused at once: without a reader the
// open would wait for ever, with one the bytes would go to whoever reads, and a device would
// swallow them.
TEST(PosixFileSystem, WritesRefuseAnythingButARegularFile) {
  TempDir dir;
  Engine::PosixFileSystem fs(dir.Path());
  const struct {
    const char* name;
    std::function<void(const std::string&)> op;
  } operations[] = {
      {"write",
       [&](const std::string& p) {
         fs.WriteFile(p, Bytes{1, 2}, true);
       }},
      {"new file",
       [&](const std::string& p) {
         fs.WriteNewFile(p, Bytes{1, 2}, true);
       }},
      {"append",
       [&](const std::string& p) {
         fs.AppendFile(p, Bytes{1, 2});
       }},
  };
  enum class Kind { Fifo, FifoWithReader, Device };
  const struct {
    const char* name;
    Kind kind;
  } planted[] = {
      {"FIFO", Kind::Fifo}, {"FIFO with a reader", Kind::FifoWithReader}, {"device", Kind::Device}};
  // Three kinds times three operations make nine paths. Each has its own name, so no pair meets a
  // node left by another.
  for (const auto& p : planted) {
    for (const auto& op : operations) {
      SCOPED_TRACE(std::string(op.name) + " over a " + p.name);
      const std::string path = dir / (std::string(op.name) + "-" + p.name);
      if (p.kind == Kind::Device) {
        // Making a device node takes a privilege the process may lack, so a failed mknod() skips
        // the pair instead of failing the test. On Linux the character device 1, 3 is the null
        // device.
        if (::mknod(path.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) != 0) {
          std::printf("no device node can be made here: %s skipped\n", op.name);
          continue;
        }
      } else {
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      }
      int reader = -1;
      if (p.kind == Kind::FifoWithReader) {
        // O_NONBLOCK lets the read end open with no writer present. Once it is open, a writer's
        // open would succeed too, so the refusal expected below has to come from the type of the
        // file and not from a failed open.
        reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
      }
      EXPECT_THROW(op.op(path), Engine::FileError);
      if (reader >= 0) {
        std::uint8_t got[4];
        // With no writer and an empty pipe read() gives 0, and it gives -1 if a writer still holds
        // the other end. Both pass; a positive count means that some of the two bytes arrived.
        EXPECT_LE(::read(reader, got, sizeof got), 0) << "bytes reached the FIFO";
        ::close(reader);
      }
      struct stat st {};
      // Catches a call that removes the node and puts a regular file in its place. lstat() looks
      // at the name itself and follows no link.
      ASSERT_EQ(::lstat(path.c_str(), &st), 0);
      EXPECT_FALSE(S_ISREG(st.st_mode)) << "the planted file stays as it was";
    }
  }
  // Each refusal says why, in the same words.
  const std::string fifo = dir / "events";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const auto& op : operations) {
    // EXPECT_THROW does not show the exception's contents, so the call is made by hand. A call
    // that returns is reported by ADD_FAILURE, and the handler compares the whole text and the
    // path.
    try {
      op.op(fifo);
      ADD_FAILURE() << op.name << " wrote to a FIFO";
    } catch (const Engine::FileError& e) {
      EXPECT_EQ(std::string(e.what()), "Refusing to write " + fifo + ": not a regular file")
          << op.name;
      EXPECT_EQ(e.Path(), fifo) << op.name;
    }
  }
}

// A size of 0 is a valid answer for an empty file, while a missing file throws, so a caller can
// tell the two apart. Writing an empty buffer over five bytes also shows that the old contents go.
TEST(PosixFileSystem, FileSize) {
  TempDir dir;
  Engine::PosixFileSystem fs(dir.Path());
  fs.WriteFile(dir / "f", Bytes(5, 1), false);
  EXPECT_EQ(fs.FileSize(dir / "f"), 5u);
  fs.WriteFile(dir / "f", Bytes{}, false);
  EXPECT_EQ(fs.FileSize(dir / "f"), 0u);
  EXPECT_THROW(fs.FileSize(dir / "missing"), Engine::FileError);
}

// A read-only file system answers EROFS to a delete even of a name that does not exist.
TEST(PosixFileSystem, DeletingAMissingFileOnAReadOnlyFileSystemIsNoError) {
  TempDir dir;
  // Mounting takes a privilege that an ordinary run lacks, hence the skip. The mount covers the
  // temporary folder, so names below it resolve in an empty read-only file system until it is
  // unmounted.
  if (::mount("tmpfs", dir.Path().c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a read-only file system here";
  // Declared after dir and so destroyed before it: the mount is gone when the temporary folder's
  // own destructor runs. It is created only after mount() has succeeded, so a skipped test
  // unmounts nothing.
  struct Unmount {
    std::string path;
    ~Unmount() { ::umount(path.c_str()); }
  } unmount{dir.Path()};
  Engine::PosixFileSystem fs(dir.Path());
  // A Remove that forgave only the "no such file" error would throw here, because the system
  // reports the read-only state instead.
  EXPECT_NO_THROW(fs.Remove(dir / "missing_tmp"));
  try {
    fs.WriteNewFile(dir / "x_tmp", Bytes{1}, true);
    ADD_FAILURE() << "wrote on a read-only file system";
  } catch (const Engine::FileError& e) {
    // The system's own wording has to survive into the message, so that a player's log shows the
    // cause and not just the path.
    EXPECT_NE(std::string(e.what()).find("Read-only file system"), std::string::npos) << e.what();
  }
}

// Each failing call is judged by two parts of its exception: Path() must not be empty, and what()
// must contain it. The first check gives the second its worth, since searching for an empty string
// succeeds at position 0.
TEST(PosixFileSystem, ErrorsNameThePath) {
  TempDir dir;
  Engine::PosixFileSystem fs(dir.Path());
  // The parent folder does not exist either, so a write to this path fails just as a read does.
  const std::string missing = dir / "missing/x";
  struct {
    const char* name;
    std::function<void()> op;
  } cases[] = {
      {"read", [&] { fs.ReadFile(missing); }},
      {"write into a missing folder", [&] { fs.WriteFile(missing, Bytes{1}, true); }},
      {"rename", [&] { fs.Rename(missing, dir / "y"); }},
      {"link", [&] { fs.Link(missing, dir / "y"); }},
      {"sync a missing folder", [&] { fs.SyncDirectory(dir / "missing"); }},
      {"delete a folder", [&] { fs.Remove(dir.Path()); }},
  };
  for (const auto& c : cases) {
    try {
      c.op();
      ADD_FAILURE() << c.name;
    } catch (const Engine::FileError& e) {
      EXPECT_FALSE(e.Path().empty()) << c.name;
      EXPECT_NE(std::string(e.what()).find(e.Path()), std::string::npos)
          << c.name << ": " << e.what();
    }
  }
}

// An absolute XDG_DATA_HOME wins. A relative one counts for nothing, and the path then falls back
// to .local/share below HOME. Each block ends its ScopedEnv objects before the next one sets the
// same variables.
TEST(PosixFileSystem, DefaultDataFolder) {
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
    EXPECT_EQ(Engine::PosixFileSystem::DefaultDataPath(), "/xdg/data/lettergrove");
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(Engine::PosixFileSystem::DefaultDataPath(), "/home/player/.local/share/lettergrove");
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    // A HOME other than the one above shows that the path is worked out on each call and not kept
    // from the first.
    ScopedEnv home("HOME", "/home/p2");
    EXPECT_EQ(Engine::PosixFileSystem::DefaultDataPath(), "/home/p2/.local/share/lettergrove");
  }
  // All three trailing slashes are cut, not just the last.
  Engine::PosixFileSystem trailing("/tmp/x///");
  EXPECT_EQ(trailing.PersistentDataPath(), "/tmp/x");
}

TEST(PosixFileSystem, ProcessWideSlotAndDataDirOption) {
  TempDir dir;
  Engine::SetDefaultPersistentDataPath(dir.Path());
  EXPECT_EQ(Engine::FileSystem().PersistentDataPath(), dir.Path());
  Engine::PosixFileSystem other("/elsewhere");
  // The object handed over is a local, so the slot has to be cleared before the test returns.
  Engine::SetFileSystem(&other);
  EXPECT_EQ(Engine::FileSystem().PersistentDataPath(), "/elsewhere");
  // A null pointer brings back the built-in file system. It still uses the folder set at the top,
  // so the default path outlives the swap.
  Engine::SetFileSystem(nullptr);
  EXPECT_EQ(Engine::FileSystem().PersistentDataPath(), dir.Path());
  // An empty path takes the override back. Without this step later tests in the same process would
  // still be pointed at this test's folder.
  Engine::SetDefaultPersistentDataPath("");
  EXPECT_EQ(Engine::FileSystem().PersistentDataPath(), Engine::PosixFileSystem::DefaultDataPath());
}

// Puts the helpers of DataFolderTest, such as PutFile, OnDisk and FileBytes, under a suite name of
// its own.
class FileKeyValueStoreTest : public StwTest::DataFolderTest {};

TEST_F(FileKeyValueStoreTest, KeysSurviveASaveAndReload) {
  Engine::FileKeyValueStore store;  // the default file in the data folder
  EXPECT_FALSE(store.HasKey("a"));
  store.SetString("a", "1");
  // The length is given by hand because of the zero byte inside: 3 + 1 + 4 = 8. Built from the
  // literal alone, the string would end after "bin".
  store.SetString("b", std::string("bin\0ary\n", 8));
  store.DeleteKey("missing");
  store.Save();
  EXPECT_TRUE(OnDisk("engine_prefs"));
  // A leftover temporary file would matter, since a load can fall back to it when the main file is
  // damaged.
  EXPECT_FALSE(OnDisk("engine_prefs_tmp"));

  Engine::FileKeyValueStore again;
  EXPECT_EQ(again.GetString("a"), "1");
  EXPECT_EQ(again.GetString("b"), std::string("bin\0ary\n", 8));
  again.DeleteKey("a");
  again.Save();
  // Until now store holds both keys in memory from its own save. Reload drops that state for what
  // the second object wrote, where "a" is gone.
  store.Reload();
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_TRUE(store.HasKey("b"));
}

TEST_F(FileKeyValueStoreTest, DamagedFilesAreNeverTrusted) {
  TestSupport::LogCapture log;
  const Bytes good = Engine::FileKeyValueStore::Encode({{"k", "value"}, {"x", ""}});
  // Tries each proper prefix, from 0 bytes to size - 1. None may decode, not even to a table with
  // fewer entries.
  for (std::size_t n = 0; n < good.size(); ++n) {
    EXPECT_FALSE(Engine::FileKeyValueStore::Decode(std::span(good).first(n)).has_value()) << n;
  }
  // Flips one bit in one byte at a time. The key 'k' (0x6B) becomes '{' (0x7B), which is still
  // valid text, so checking lengths and structure is not enough for Decode to notice.
  for (std::size_t i = 0; i < good.size(); ++i) {
    Bytes flipped = good;
    flipped[i] ^= 0x10;
    EXPECT_FALSE(Engine::FileKeyValueStore::Decode(flipped).has_value()) << i;
  }

  // A torn main file: the store starts empty, and the next save replaces the file.
  PutFile("engine_prefs", Bytes(good.begin(), good.begin() + 9));
  Engine::FileKeyValueStore torn;
  EXPECT_FALSE(torn.HasKey("k"));
  EXPECT_TRUE(log.Contains("damaged"));
  torn.SetString("n", "1");
  torn.Save();
  // Decoding the file's bytes goes past the store object and shows what reached the disk.
  EXPECT_EQ(Engine::FileKeyValueStore::Decode(FileBytes("engine_prefs"))->at("n"), "1");

  // A torn main file beside a whole temporary file left by an interrupted save.
  PutFile("engine_prefs", Bytes(good.begin(), good.begin() + 3));
  PutFile("engine_prefs_tmp", good);
  // The three bytes left of the main file cannot decode, so the value has to come from the
  // temporary copy.
  Engine::FileKeyValueStore fallback;
  EXPECT_EQ(fallback.GetString("k"), "value");
}

// An empty temporary file is a save killed before its write: no copy and nothing to warn about.
TEST_F(FileKeyValueStoreTest, EmptyTemporaryFileIsNoCopy) {
  const Bytes good = Engine::FileKeyValueStore::Encode({{"k", "value"}});
  const struct {
    const char* name;
    std::optional<Bytes> main;
  } cases[] = {{"alone", std::nullopt}, {"beside a main file", good}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the file that the previous round saved; std::filesystem::remove reports no error when
    // there is none, as in the first round.
    std::filesystem::remove(PathOf("engine_prefs"));
    PutFile("engine_prefs_tmp", {});
    if (c.main) PutFile("engine_prefs", *c.main);
    // Set up after the files are in place and before the store is made, so warnings from the load
    // are counted too.
    TestSupport::LogCapture log;
    Engine::FileKeyValueStore store;
    EXPECT_EQ(store.HasKey("k"), c.main.has_value());
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 0);
    store.SetString("n", "1");
    store.Save();
    EXPECT_FALSE(OnDisk("engine_prefs_tmp"));
    EXPECT_EQ(Engine::FileKeyValueStore::Decode(FileBytes("engine_prefs"))->at("n"), "1");
  }
}

}  // namespace
