// Whole-file reading and atomic replacement on POSIX: the new bytes go to a fresh
// temporary file in the target's folder, which is then renamed over the target, so
// the target is either the old file or the new one, never a mixture or nothing.
#include "support/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>
#include <random>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "support/FileDescriptor.h"

namespace morvane {

namespace fs = std::filesystem;

// The fault a test injected (ScopedFileFault), looked up at each step.
struct FileFaults {
  static thread_local ScopedFileFault* active;
  // The error number for the step, 0 when it is not to fail.
  static int at(FileStep step) noexcept {
    if (active == nullptr || active->step_ != step) return 0;
    active->hit_ = true;
    return active->error_;
  }
  // How many of the bytes a write may still take before its fault (no limit: -1).
  static std::size_t writeAllowance(std::size_t written) noexcept {
    if (active == nullptr || active->step_ != FileStep::Write) return static_cast<std::size_t>(-1);
    return written < active->afterBytes_ ? active->afterBytes_ - written : 0;
  }
};

namespace {

[[noreturn]] void fail(const char* what, const fs::path& file, int error) {
  throw std::runtime_error(std::string("cannot ") + what + " " + file.string() + ": " + std::strerror(error));
}

// A symbolic link stays a link: the file it names is replaced.
fs::path resolvedTarget(const fs::path& file) {
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(file, ec))) {
    fs::path target = fs::canonical(file, ec);
    if (!ec) return target;
  }
  return file;
}

std::string temporaryName(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  static std::mt19937 random{std::random_device{}()};
  return "." + target.filename().string() + "." + std::to_string(::getpid()) + "-" +
         std::to_string(counter++) + "-" + std::to_string(random() % 1000000) + ".tmp";
}

// Writes every byte, in pieces as the system takes them; the error number of a
// failed write (0 when all went out).
int writeAll(int fd, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    std::size_t piece = bytes.size() - written;
    if (const std::size_t allowed = FileFaults::writeAllowance(written); allowed < piece) {
      if (allowed == 0) return FileFaults::at(FileStep::Write);
      piece = allowed;
    }
    const ssize_t n = ::write(fd, bytes.data() + written, piece);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    written += static_cast<std::size_t>(n);
  }
  return 0;
}

void writeDirectly(const fs::path& target, const fs::path& file, std::string_view bytes) {
  if (const int error = FileFaults::at(FileStep::WriteOpen)) fail("write", file, error);
  FileDescriptor out(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
  if (out.get() < 0) fail("write", file, errno);
  if (const int error = writeAll(out.get(), bytes)) fail("write", file, error);
  if (const int error = out.close()) fail("write", file, error);
}

}  // namespace

std::string readFileBytes(const fs::path& file, std::uintmax_t limit) {
  if (const int error = FileFaults::at(FileStep::ReadOpen)) fail("open", file, error);
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) fail("open", file, errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) fail("read", file, errno);
  if (S_ISDIR(info.st_mode)) fail("read", file, EISDIR);
  auto tooLarge = [&](const std::string& size) {
    throw std::runtime_error("cannot read " + file.string() + ": the file is too large (" + size +
                             " bytes; at most " + std::to_string(limit) + ")");
  };
  if (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > limit)
    tooLarge(std::to_string(info.st_size));
  std::string bytes;
  try {
    if (S_ISREG(info.st_mode) && info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
    // A short file needs no 64 KiB of zeroed buffer: one byte over its size meets the end.
    const bool shortFile = S_ISREG(info.st_mode) && info.st_size < 65536;
    std::vector<char> buffer(shortFile ? static_cast<std::size_t>(info.st_size) + 1 : 65536);
    for (;;) {
      if (const int error = FileFaults::at(FileStep::Read)) fail("read", file, error);
      const ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        fail("read", file, errno);
      }
      // A file that grows while read, or a device without an end.
      if (bytes.size() + static_cast<std::size_t>(n) > limit) tooLarge("more than " + std::to_string(limit));
      bytes.append(buffer.data(), static_cast<std::size_t>(n));
    }
  } catch (const std::bad_alloc&) {
    bytes = std::string();
    throw std::runtime_error("cannot read " + file.string() + ": not enough memory to hold it (" +
                             std::to_string(info.st_size) + " bytes)");
  }
  return bytes;
}

void writeFileAtomically(const fs::path& file, std::string_view bytes) {
  const fs::path target = resolvedTarget(file);
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) fail("write", file, errno);
  if (exists) {
    if (S_ISDIR(old.st_mode)) fail("write", file, EISDIR);
    // A device or a pipe holds no file that could be lost: written as it is.
    if (S_ISCHR(old.st_mode) || S_ISFIFO(old.st_mode)) return writeDirectly(target, file, bytes);
    if (!S_ISREG(old.st_mode))
      throw std::runtime_error("cannot write " + file.string() + ": not a regular file");
    // A file without any write permission is read-only for everyone, the
    // administrator included, although rename could replace it.
    if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) fail("write", file, EACCES);
    if (::access(target.c_str(), W_OK) != 0) fail("write", file, errno);
  }

  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  if (const int error = FileFaults::at(FileStep::WriteOpen)) fail("write", file, error);
  fs::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = folder / temporaryName(target);
    // 0666 under the umask: a new file gets the usual permissions.
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) fail("write", file, errno);
  }
  if (fd < 0) fail("write", file, EEXIST);
  FileDescriptor out(fd);

  auto abandon = [&](int error) {
    out.close();
    ::unlink(temporary.c_str());
    fail("write", file, error);
  };
  if (exists) {
    if (const int error = FileFaults::at(FileStep::WritePermissions)) abandon(error);
    if (::fchmod(out.get(), old.st_mode & 07777) != 0) abandon(errno);
    // Keeping the owner needs the rights to do so; without them the writer owns it.
    if (::fchown(out.get(), old.st_uid, old.st_gid) != 0) {
    }
  }
  if (const int error = writeAll(out.get(), bytes)) abandon(error);
  if (const int error = FileFaults::at(FileStep::Sync)) abandon(error);
  if (::fsync(out.get()) != 0 && errno != EINVAL) abandon(errno);
  const int closeError = out.close();
  if (const int error = closeError != 0 ? closeError : FileFaults::at(FileStep::Close)) {
    ::unlink(temporary.c_str());
    fail("write", file, error);
  }
  int renameError = FileFaults::at(FileStep::Rename);
  if (renameError == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) renameError = errno;
  if (renameError != 0) {
    ::unlink(temporary.c_str());
    fail("replace", file, renameError);
  }
  // The rename itself reaches the disk with the folder (best effort: some file
  // systems cannot sync a folder).
  FileDescriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folderFd.get() >= 0) ::fsync(folderFd.get());
}

thread_local ScopedFileFault* FileFaults::active = nullptr;

ScopedFileFault::ScopedFileFault(FileStep step, int error, std::size_t afterBytes) noexcept
    : step_(step), error_(error), afterBytes_(afterBytes), previous_(FileFaults::active) {
  FileFaults::active = this;
}

ScopedFileFault::~ScopedFileFault() { FileFaults::active = previous_; }

}  // namespace morvane
