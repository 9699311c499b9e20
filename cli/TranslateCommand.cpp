// morvane-cli's translation: each input through a fresh Translator, the Pascal text
// written as the Pascal editor would hold it, to standard output, one file or one
// file per input in a folder; a progress bar on a terminal for large inputs.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>

#include "app/core/TextTools.h"
#include "app/core/Translator.h"
#include "cli/Cli.h"
#include "cli/OutputFiles.h"
#include "cli/TerminalProgress.h"
#include "support/FileIO.h"

namespace morvane::cli {

namespace {

namespace fs = std::filesystem;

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

}  // namespace

int runTranslate(const Options& options) {
  const std::vector<fs::path> folderOutputs = outputPaths(options);
  refuseOutputsOverInputs(
      options, options.outputFile.empty() ? folderOutputs : std::vector<fs::path>{options.outputFile});
  if (!options.outputFolder.empty()) {
    std::error_code ec;
    fs::create_directories(options.outputFolder, ec);
    if (ec) throw IoError("cannot create the folder " + options.outputFolder + ": " + ec.message());
  }
  const UserTypeRows rows = readUserTypes(options.typesFile);

  int exitCode = kExitOk;
  for (std::size_t i = 0; i < options.files.size(); ++i) {
    const std::string& file = options.files[i];
    TranslationRequest request;
    try {
      request = translationRequest(options, file, rows);
    } catch (const IoError& e) {
      std::cerr << "morvane-cli: " << e.what() << "\n";
      exitCode = std::max(exitCode, kExitUsageOrIo);
      continue;
    }

    std::unique_ptr<TerminalProgress> progress;
    if (wantsProgressBar(options.quiet, request.cText.size()))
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

    exitCode = std::max(exitCode, reportOutcome(file, result));
  }
  return exitCode;
}

}  // namespace morvane::cli
