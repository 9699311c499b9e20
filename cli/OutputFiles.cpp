// The output checks: two names are the same file when device and inode agree.
#include "cli/OutputFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

namespace morvane::cli {

namespace {

namespace fs = std::filesystem;

// The regular file behind a path or a descriptor (symbolic links followed).
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> regularFile(const struct stat& info) {
  if (!S_ISREG(info.st_mode)) return std::nullopt;  // a device or a pipe loses nothing
  return FileIdentity{info.st_dev, info.st_ino};
}

std::optional<FileIdentity> regularFile(const std::string& file) {
  struct stat info {};
  if (file == "-" ? ::fstat(STDIN_FILENO, &info) != 0 : ::stat(file.c_str(), &info) != 0) return std::nullopt;
  return regularFile(info);
}

// The file of `files` that the output is, by any name or link; nothing when it is
// none of them or no regular file at all.
const std::string* sameFileAs(const fs::path& output, const std::vector<std::string>& files) {
  const std::optional<FileIdentity> target = regularFile(output.string());
  if (!target) return nullptr;
  for (const std::string& file : files)
    if (regularFile(file) == target) return &file;
  return nullptr;
}

}  // namespace

void writeStandardOutput(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
    throw IoError("cannot write standard output");
}

void refuseOutputsOverInputs(const Options& options, const std::vector<fs::path>& outputs) {
  std::vector<std::string> inputs = options.files;
  if (!options.typesFile.empty()) inputs.push_back(options.typesFile);
  for (const fs::path& output : outputs) {
    if (const std::string* input = sameFileAs(output, inputs)) {
      throw IoError("the output " + output.string() + " is the input " +
                    (*input == "-" ? std::string("(standard input)") : *input) +
                    ", which it would overwrite; nothing was written");
    }
  }
}

void refuseOutputOverIncludedFile(const fs::path& output, const std::string& input,
                                  const std::vector<std::string>& includedFiles) {
  if (const std::string* included = sameFileAs(output, includedFiles)) {
    throw IoError("the output " + output.string() + " is the file " + *included + " that " +
                  (input == "-" ? std::string("standard input") : input) +
                  " includes, which it would overwrite; nothing was written");
  }
}

}  // namespace morvane::cli
