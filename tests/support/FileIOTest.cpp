// readFileBytes and writeFileAtomically: byte-exact content, permissions, and
// failures that leave the old file as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <thread>

#include "support/FileIO.h"
#include "tests/support/TempFolder.h"

namespace morvane {
namespace {

using morvane::testing::TempFolder;
namespace fs = std::filesystem;

fs::perms permissionsOf(const fs::path& file) { return fs::status(file).permissions() & fs::perms::all; }

TEST(FileIO, RoundTripsEveryByteValue) {
  TempFolder folder;
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  const auto file = folder / "all.bin";
  writeFileAtomically(file, bytes);
  EXPECT_EQ(readFileBytes(file), bytes);
  writeFileAtomically(file, "");
  EXPECT_EQ(readFileBytes(file), "");
  EXPECT_EQ(folder.entryCount(), 1u);
}

TEST(FileIO, NewFilesFollowTheUmaskAndOldFilesKeepTheirPermissions) {
  TempFolder folder;
  const mode_t oldMask = ::umask(022);
  writeFileAtomically(folder / "new.pas", "x");
  ::umask(oldMask);
  EXPECT_EQ(permissionsOf(folder / "new.pas"), fs::perms(0644));

  const auto file = folder.write("old.pas", "old");
  fs::permissions(file, fs::perms(0600));
  writeFileAtomically(file, "new");
  EXPECT_EQ(readFileBytes(file), "new");
  EXPECT_EQ(permissionsOf(file), fs::perms(0600));
}

TEST(FileIO, FailuresNameTheFileAndLeaveItAlone) {
  TempFolder folder;
  const auto readOnly = folder.write("ro.pas", "keep");
  fs::permissions(readOnly, fs::perms(0444));
  EXPECT_THROW(writeFileAtomically(readOnly, "lost"), std::runtime_error);
  EXPECT_EQ(TempFolder::read(readOnly), "keep");

  try {
    writeFileAtomically(folder / "no" / "such" / "folder.pas", "x");
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("folder.pas"), std::string::npos) << e.what();
  }
  EXPECT_THROW(writeFileAtomically(folder.path(), "x"), std::runtime_error);
  EXPECT_EQ(folder.entryCount(), 1u);

  try {
    readFileBytes(folder / "missing.c");
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("missing.c"), std::string::npos) << e.what();
  }
  EXPECT_THROW(readFileBytes(folder.path()), std::runtime_error);
}

std::string messageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  ADD_FAILURE() << "no exception";
  return {};
}

bool mentions(const std::string& message, std::string_view part) {
  return message.find(part) != std::string::npos;
}

// A failure at any step of an atomic write: the old file keeps its bytes and its
// permissions, no temporary file stays, and the message names the file and the
// reason. A new file is not made at all.
TEST(FileIO, InjectedWriteFaultsLeaveTheOldFileAndNoTemporaryFile) {
  struct Case {
    FileStep step;
    int error;
    std::size_t afterBytes;
    bool reachedForNewFiles;
  };
  const Case cases[] = {
      {FileStep::WriteOpen, EACCES, 0, true},         // a read-only folder
      {FileStep::WritePermissions, EPERM, 0, false},  // only an old file's are copied
      {FileStep::Write, ENOSPC, 0, true},             // a full disk before the first byte
      {FileStep::Write, ENOSPC, 5, true},             // ... and part-way
      {FileStep::Write, EFBIG, 70000, true},          // past the file size limit, after a block
      {FileStep::Sync, EIO, 0, true},
      {FileStep::Close, EIO, 0, true},
      {FileStep::Rename, EBUSY, 0, true},
  };
  const std::string old = "old text\r\n";
  const std::string replacement(100000, 'n');
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    SCOPED_TRACE(c.afterBytes);
    TempFolder folder;
    const auto file = folder.write("keep.pas", old);
    fs::permissions(file, fs::perms(0640));
    {
      ScopedFileFault fault(c.step, c.error, c.afterBytes);
      const std::string message = messageOf([&] { writeFileAtomically(file, replacement); });
      EXPECT_TRUE(fault.hit());
      EXPECT_TRUE(mentions(message, "keep.pas")) << message;
      EXPECT_TRUE(mentions(message, std::strerror(c.error))) << message;
    }
    EXPECT_EQ(TempFolder::read(file), old);
    EXPECT_EQ(permissionsOf(file), fs::perms(0640));
    EXPECT_EQ(folder.entryCount(), 1u);

    const auto fresh = folder / "new.pas";
    {
      ScopedFileFault fault(c.step, c.error, c.afterBytes);
      if (c.reachedForNewFiles) {
        EXPECT_THROW(writeFileAtomically(fresh, replacement), std::runtime_error);
        EXPECT_TRUE(fault.hit());
      } else {
        writeFileAtomically(fresh, replacement);
        EXPECT_FALSE(fault.hit());
      }
    }
    EXPECT_EQ(fs::exists(fresh), !c.reachedForNewFiles);
    EXPECT_EQ(folder.entryCount(), c.reachedForNewFiles ? 1u : 2u);

    // The fault ends with its scope: the same write then works.
    writeFileAtomically(file, replacement);
    EXPECT_EQ(TempFolder::read(file), replacement);
  }
}

// A real full disk: the file size limit (RLIMIT_FSIZE) stops the write part-way, in a
// child process so that the limit stays there.
TEST(FileIO, FileSizeLimitStopsTheWritePartWayAndTheOldFileStays) {
  TempFolder folder;
  const auto file = folder.write("big.pas", "old");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);  // as the programs do: the write fails with EFBIG
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
      writeFileAtomically(file, std::string(1 << 20, 'x'));
    } catch (const std::runtime_error& e) {
      ::_exit(mentions(e.what(), std::strerror(EFBIG)) && mentions(e.what(), "big.pas") ? 0 : 2);
    }
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the write did not fail, 2: the message lacks the file or EFBIG";
  EXPECT_EQ(TempFolder::read(file), "old");
  EXPECT_EQ(folder.entryCount(), 1u);
}

// Without root's rights a read-only folder refuses the temporary file (as root only
// the injected fault above shows it).
TEST(FileIO, ReadOnlyFolderRefusesTheWrite) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TempFolder folder;
  const auto file = folder.write("ro/keep.pas", "old");
  fs::permissions(folder / "ro", fs::perms(0555));
  const std::string message = messageOf([&] { writeFileAtomically(file, "new"); });
  fs::permissions(folder / "ro", fs::perms(0755));
  EXPECT_TRUE(mentions(message, std::strerror(EACCES))) << message;
  EXPECT_EQ(TempFolder::read(file), "old");
}

// Nothing can be lost on a device or a pipe: the bytes go straight to it. A folder
// is still refused.
TEST(FileIO, DevicesAndPipesAreWrittenDirectly) {
  writeFileAtomically("/dev/null", "nothing");
  const std::string full = messageOf([] { writeFileAtomically("/dev/full", "x"); });
  EXPECT_TRUE(mentions(full, "/dev/full") && mentions(full, std::strerror(ENOSPC))) << full;

  TempFolder folder;
  const auto pipe = folder / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = readFileBytes(pipe); });
  writeFileAtomically(pipe, "through the pipe");
  reader.join();
  EXPECT_EQ(received, "through the pipe");
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_EQ(folder.entryCount(), 1u);
}

// A read that cannot hold the file, or fails, says so and names the file.
TEST(FileIO, ReadFailuresNameTheFileAndTheReason) {
  TempFolder folder;
  const auto small = folder.write("eleven.c", "int x = 1;\n");
  EXPECT_EQ(readFileBytes(small, 11), "int x = 1;\n");
  std::string message = messageOf([&] { readFileBytes(small, 10); });
  EXPECT_TRUE(mentions(message, "eleven.c") && mentions(message, "too large")) << message;

  // A sparse file past the limit is refused before anything is read.
  const auto huge = folder / "huge.c";
  {
    const int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{3} << 30), 0);
    ::close(fd);
  }
  message = messageOf([&] { readFileBytes(huge); });
  EXPECT_TRUE(mentions(message, "huge.c") && mentions(message, "too large")) << message;

  // A device without an end stops at the limit.
  message = messageOf([] { readFileBytes("/dev/zero", 1 << 20); });
  EXPECT_TRUE(mentions(message, "/dev/zero") && mentions(message, "too large")) << message;

  for (const auto& [step, error] : {std::pair{FileStep::ReadOpen, EACCES}, std::pair{FileStep::Read, EIO}}) {
    ScopedFileFault fault(step, error);
    message = messageOf([&] { readFileBytes(small); });
    EXPECT_TRUE(fault.hit());
    EXPECT_TRUE(mentions(message, "eleven.c") && mentions(message, std::strerror(error))) << message;
  }
  message = messageOf([&] { readFileBytes(folder.path()); });
  EXPECT_TRUE(mentions(message, std::strerror(EISDIR))) << message;
}

}  // namespace
}  // namespace morvane
