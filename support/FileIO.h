// Whole-file reading and atomic writing. A write goes to a temporary file beside
// the target and is renamed into place, so a failure never leaves a half-written
// or lost file; an existing target keeps its permissions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace morvane {

// The largest file the program reads: the lexer counts positions and line numbers
// in 32 bits (a string consumer takes at most INT32_MAX - 1 bytes).
inline constexpr std::uintmax_t kMaxReadSize = 0x7FFFFFFE;

// The file's bytes; std::runtime_error naming the file and the reason on failure: a
// missing or unreadable file, a folder, a file larger than the limit (also one that
// grows past it while read, such as a device that never ends), or one too large for
// the memory left.
std::string readFileBytes(const std::filesystem::path& file, std::uintmax_t limit = kMaxReadSize);

// Replaces (or creates) the file with the bytes; std::runtime_error naming the file
// and the reason on failure, the old file then left as it was and no temporary file
// left behind. An existing file without write permission is refused; a symbolic link
// stays and its file is replaced. A character device or a FIFO (/dev/null, a pipe,
// a terminal) is written directly: there is nothing to replace. A folder and any
// other kind of file are refused.
void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// The steps of a read and of an atomic write, where tests inject failures.
enum class FileStep {
  ReadOpen,          // opening the file to read
  Read,              // reading its bytes
  WriteOpen,         // creating the temporary file (a read-only folder fails here)
  WritePermissions,  // giving it the old file's permissions
  Write,             // writing the bytes (a full disk fails here)
  Sync,              // flushing them to the disk
  Close,             // closing it
  Rename,            // renaming it over the target
};

// A test seam: while an object lives, the step fails on this thread with the error
// number, as if the system call had failed (a Write fault lets `afterBytes` bytes
// reach the file first). Not for use outside tests.
class ScopedFileFault {
 public:
  ScopedFileFault(FileStep step, int error, std::size_t afterBytes = 0) noexcept;
  ~ScopedFileFault();
  ScopedFileFault(const ScopedFileFault&) = delete;
  ScopedFileFault& operator=(const ScopedFileFault&) = delete;

  // True once the step was reached and failed.
  bool hit() const noexcept { return hit_; }

 private:
  friend struct FileFaults;
  FileStep step_;
  int error_;
  std::size_t afterBytes_;
  bool hit_ = false;
  ScopedFileFault* previous_;
};

}  // namespace morvane
