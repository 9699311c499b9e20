// morvane-cli's translation: each input through a fresh Translator, the Pascal text
// written as the Pascal editor would hold it, to standard output, one file or one
// file per input in a folder; a progress bar on a terminal for large inputs.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>

#include "app/core/TextTools.h"
#include "app/core/Translator.h"
#include "cli/Cli.h"
#include "support/FileIO.h"

namespace morvane::cli {

namespace {

namespace fs = std::filesystem;

// Inputs above this size get a progress bar when standard error is a terminal.
constexpr std::size_t kProgressThreshold = 4u << 20;
constexpr int kBarWidth = 40;

class TerminalProgress : public TranslationProgress {
 public:
  explicit TerminalProgress(std::string label) : label_(std::move(label)) {}
  ~TerminalProgress() override {
    if (drawn_) std::fprintf(stderr, "\r%*s\r", static_cast<int>(label_.size()) + kBarWidth + 10, "");
  }

  void setPercent(std::int32_t percent) override {
    // Not clamped by the driver: a bar shows 0 to 100.
    percent = std::clamp(percent, 0, 100);
    if (percent == shown_) return;
    shown_ = percent;
    drawn_ = true;
    const int filled = percent * kBarWidth / 100;
    std::fprintf(stderr, "\r%s [%s%s] %3d%%", label_.c_str(),
                 std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(kBarWidth - filled), ' ').c_str(), percent);
    std::fflush(stderr);
  }
  void pump() override {}

 private:
  std::string label_;
  std::int32_t shown_ = -1;
  bool drawn_ = false;
};

std::string outputText(const TranslationResult& result, const Options& options) {
  if (!options.indent && !options.lineFeeds) return result.pascalText;
  EditorLines lines = splitEditorLines(result.pascalText);
  if (options.indent) indentPascalLines(lines);
  if (!options.lineFeeds) return joinEditorLines(lines);
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  return text;
}

void writeStandardOutput(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
    throw IoError("cannot write standard output");
}

// DIR/<stem>.pas for every input; standard input has no name to give, and two
// inputs must not write the same file.
std::vector<fs::path> outputPaths(const Options& options) {
  std::vector<fs::path> paths;
  if (options.outputFolder.empty()) return paths;
  std::set<fs::path> seen;
  for (const std::string& file : options.files) {
    if (file == "-")
      throw UsageError("--out-dir needs input files: standard input (-) has no name for its output");
    fs::path path = fs::path(options.outputFolder) / fs::path(file).stem();
    path += ".pas";
    if (!seen.insert(path.lexically_normal()).second)
      throw UsageError("two inputs would write the same output " + path.string());
    paths.push_back(std::move(path));
  }
  return paths;
}

// The regular file behind a path or a descriptor (symbolic links followed): two
// names are the same file when device and inode agree.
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

// An output that is one of the run's inputs (the C files, standard input, the type
// file), by the same name or through another path or a link, would lose it: refused
// before anything is written.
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

// The files that only the preprocessor found, by their #include lines, are known
// after the translation: the output must not be one of them either.
void refuseOutputOverIncludedFile(const fs::path& output, const std::string& input,
                                  const std::vector<std::string>& includedFiles) {
  if (const std::string* included = sameFileAs(output, includedFiles)) {
    throw IoError("the output " + output.string() + " is the file " + *included + " that " +
                  (input == "-" ? std::string("standard input") : input) +
                  " includes, which it would overwrite; nothing was written");
  }
}

}  // namespace

int runTranslate(const Options& options) {
  if (!options.outputFile.empty() && options.files.size() != 1)
    throw UsageError("-o takes exactly one input file; use --out-dir for several");
  const std::vector<fs::path> folderOutputs = outputPaths(options);
  refuseOutputsOverInputs(
      options, options.outputFile.empty() ? folderOutputs : std::vector<fs::path>{options.outputFile});
  if (!options.outputFolder.empty()) {
    std::error_code ec;
    fs::create_directories(options.outputFolder, ec);
    if (ec) throw IoError("cannot create the folder " + options.outputFolder + ": " + ec.message());
  }
  const UserTypeRows rows = readUserTypes(options.typesFile);
  const bool showProgress = !options.quiet && ::isatty(STDERR_FILENO) == 1;

  int exitCode = kExitOk;
  for (std::size_t i = 0; i < options.files.size(); ++i) {
    const std::string& file = options.files[i];
    TranslationRequest request;
    try {
      request.cText = readInput(file);
    } catch (const IoError& e) {
      std::cerr << "morvane-cli: " << e.what() << "\n";
      exitCode = std::max(exitCode, kExitUsageOrIo);
      continue;
    }
    request.fragmentMode = options.fragment;
    request.userTypes = rows;
    applySourceOptions(options, file, request);

    std::unique_ptr<TerminalProgress> progress;
    if (showProgress && request.cText.size() > kProgressThreshold)
      progress = std::make_unique<TerminalProgress>(file);
    Translator translator;
    const TranslationResult result = translator.translate(request, progress.get());
    progress.reset();

    // What the Pascal editor would show is written in every case.
    const std::string pascal = outputText(result, options);
    try {
      const fs::path output = !options.outputFile.empty() ? fs::path(options.outputFile)
                              : !folderOutputs.empty()    ? folderOutputs[i]
                                                          : fs::path();
      if (!output.empty()) {
        refuseOutputOverIncludedFile(output, file, result.includedFiles);
        writeFileAtomically(output, pascal);
      } else {
        writeStandardOutput(pascal);
      }
    } catch (const std::exception& e) {
      std::cerr << "morvane-cli: " << e.what() << "\n";
      exitCode = std::max(exitCode, kExitUsageOrIo);
    }

    switch (result.status) {
      case TranslationStatus::Clean:
        break;
      case TranslationStatus::Stopped:
        printError(file, "the parse stopped before the end of the text");
        exitCode = std::max(exitCode, kExitTranslationError);
        break;
      case TranslationStatus::EngineError:
        printResultError(file, result);
        exitCode = std::max(exitCode, kExitTranslationError);
        break;
      case TranslationStatus::OtherError:
        printError(file, result.message);
        exitCode = std::max(exitCode, kExitTranslationError);
        break;
    }
  }
  return exitCode;
}

}  // namespace morvane::cli
