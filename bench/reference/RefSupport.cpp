// Input and error reporting shared by the reference programs.
#include "RefSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "RefScanner.h"

namespace {

// Set by readScannerText and read by refReportSyntaxError, so a syntax error names the file read
// last; it is empty until a file has been read.
const char* currentFile = "";

// Prints the file, the action and errno's text, then exits with 2; it must run straight after the
// failing call so that errno still belongs to that call.
[[noreturn]] void ioFailure(const char* what, const char* file) {
  std::fprintf(stderr, "%s: cannot %s: %s\n", file, what, std::strerror(errno));
  std::exit(2);
}

}  // namespace

std::string readScannerText(const char* file) {
  currentFile = file;
  const int fd = ::open(file, O_RDONLY | O_CLOEXEC);
  if (fd < 0) ioFailure("open", file);
  struct stat info {};
  if (::fstat(fd, &info) != 0) ioFailure("read", file);
  std::string bytes;
  // Two bytes more than the file for the NUL marks; only regular, non-empty files give a size
  // worth reserving.
  if (S_ISREG(info.st_mode) && info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size) + 2);
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // A read cut short by a signal is retried, not reported.
      if (errno == EINTR) continue;
      ioFailure("read", file);
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  // CRs go before the marks are added, so the text ends in exactly the two NULs that flex needs.
  std::erase(bytes, '\r');
  bytes.append(2, '\0');
  return bytes;
}

void writeText(const char* file, const std::string& text) {
  std::FILE* out = std::fopen(file, "wb");
  if (!out) ioFailure("open", file);
  // fclose is checked as well, because buffered bytes may fail to reach the file only when it is
  // closed.
  if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fclose(out) != 0)
    ioFailure("write", file);
}

void refReportSyntaxError(const std::string& message) {
  std::fprintf(stderr, "%s: error: %s\n", currentFile, message.c_str());
}
