// preprocess: two runs of cpp. The first, -fdirectives-only, follows the
// conditionals and the #include lines with the real headers, so that a condition on
// a library macro has its true value, and writes every #define in place (-dD is
// implied). Between the runs the lines of the C library's headers (line marker flag
// 3) are dropped, with their macros, and the one-constant #define lines of the
// user's files are emptied. The second run (-fpreprocessed -fdirectives-only)
// expands what is left. The line markers of both runs name the original files, so
// the second run's markers give every line its origin.
#include "preprocess/Preprocessor.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "preprocess/HeaderStubs.h"
#include "preprocess/PreprocessorPasses.h"
#include "support/ChildProcess.h"

namespace morvane {

namespace {

namespace fs = std::filesystem;

// Annotations of GNU C and C99 that say nothing a Pascal translation could keep are
// defined away before the user's own -D, which may define them otherwise.
const std::vector<std::string> kAnnotationsDefinedAway = {
    "__attribute__(x)=",
    "__attribute(x)=",
    "__extension__=",
    "inline=",
    "__inline=",
    "__inline__=",
    "restrict=",
    "__restrict=",
    "__restrict__=",
    "_Noreturn=",
    // and GNU's other spellings of C's own words
    "__const=const",
    "__const__=const",
    "__volatile=volatile",
    "__volatile__=volatile",
    "__signed=signed",
    "__signed__=signed",
};

// The C locale keeps cpp's messages in the words that raiseDiagnostic reads.
const std::vector<std::string> kEnvironment = {"LC_ALL=C", "LANGUAGE="};

ProgramResult runCpp(const PreprocessorSettings& settings, std::vector<std::string> arguments,
                     std::string input, bool raise = true) {
  ProgramRun run;
  run.program = settings.program;
  run.arguments = std::move(arguments);
  run.input = std::move(input);
  run.workingFolder = settings.sourceFolder;
  run.environment = kEnvironment;
  ProgramResult result;
  try {
    result = runProgram(run);
  } catch (const ProgramNotFound& e) {
    throw PreprocessorMissing(std::string(e.what()) +
                              ": the C preprocessor is needed; install the Debian package cpp");
  }
  if (raise && result.exitCode != 0) preprocessing::raiseDiagnostic(result.errors);
  return result;
}

// Line n of a file as cpp names it: "<stdin>" is the C text, other names are seen
// from the source folder. Empty when there is no such line.
std::string lineOf(std::string_view cText, const std::string& file, int n, const std::string& sourceFolder) {
  std::string text;
  if (file == "<stdin>") {
    text = std::string(cText);
  } else {
    std::ifstream in(fs::path(sourceFolder.empty() ? "." : sourceFolder) / file, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::size_t start = 0;
  for (int i = 1; i < n && start != std::string::npos; ++i) {
    start = text.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos || start > text.size()) return {};
  std::string line = text.substr(start, text.find('\n', start) - start);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// The directives pass; a library header this machine lacks gets an empty stand-in,
// and the pass runs again. When it fails, `includedFiles` has the files read so far.
ProgramResult runDirectives(const PreprocessorSettings& settings, std::vector<std::string> arguments,
                            std::string_view cText, HeaderStubs& stubs,
                            std::vector<std::string>& includedFiles) {
  for (;;) {
    ProgramResult result = runCpp(settings, arguments, std::string(cText), false);
    if (result.exitCode == 0) return result;
    std::vector<MacroConstant> unused;
    preprocessing::keepUserText(result.output, unused, &includedFiles);
    const std::string header = missingLibraryHeader(result.errors, [&](const std::string& file, int line) {
      return lineOf(cText, file, line, settings.sourceFolder);
    });
    const bool first = stubs.folder().empty();
    if (header.empty() || !stubs.add(header)) preprocessing::raiseDiagnostic(result.errors);
    if (first) arguments.push_back("-idirafter" + stubs.folder());
  }
}

// A file cpp names relative to the folder it ran in, seen from the caller's.
std::string callerPath(const std::string& file, const std::string& sourceFolder) {
  if (file.empty() || sourceFolder.empty() || fs::path(file).is_absolute()) return file;
  return (fs::path(sourceFolder) / file).lexically_normal().string();
}

}  // namespace

PreprocessedText preprocess(std::string_view cText, const PreprocessorSettings& settings) {
  std::vector<std::string> arguments = {"-fdirectives-only", "-fdiagnostics-color=never"};
  for (const std::string& folder : settings.includeFolders) {
    // cpp runs in the source folder: a relative folder is the caller's.
    std::error_code ec;
    const fs::path absolute = fs::absolute(folder, ec);
    arguments.push_back("-I" + (ec ? folder : absolute.lexically_normal().string()));
  }
  for (const std::string& definition : kAnnotationsDefinedAway) arguments.push_back("-D" + definition);
  for (const std::string& definition : settings.definitions) arguments.push_back("-D" + definition);

  PreprocessedText result;
  std::string userText;
  std::vector<std::string> includedFiles;
  try {
    HeaderStubs stubs;
    const ProgramResult directives =
        runDirectives(settings, std::move(arguments), cText, stubs, includedFiles);
    userText = preprocessing::keepUserText(directives.output, result.constants, &includedFiles);
    const ProgramResult expanded = runCpp(
        settings, {"-fpreprocessed", "-fdirectives-only", "-fdiagnostics-color=never"}, std::move(userText));
    std::vector<MacroConstant> constants = std::move(result.constants);
    result = preprocessing::collectText(expanded.output);
    preprocessing::expandJoinedStrings(result.text, constants);
    preprocessing::shortenLongLongSuffixes(result.text);
    result.constants = std::move(constants);
  } catch (const PreprocessorError& e) {
    SourceLine place = e.place();
    place.file = callerPath(place.file, settings.sourceFolder);
    for (std::string& file : includedFiles) file = callerPath(file, settings.sourceFolder);
    throw PreprocessorError(e.what(), std::move(place), e.column(), std::move(includedFiles));
  }
  for (SourceLine& line : result.lines) line.file = callerPath(line.file, settings.sourceFolder);
  for (std::string& file : includedFiles) file = callerPath(file, settings.sourceFolder);
  result.includedFiles = std::move(includedFiles);
  return result;
}

}  // namespace morvane
