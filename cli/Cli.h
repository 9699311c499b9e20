// morvane-cli's commands over the GUI-free core: translation to Pascal files or
// standard output, the Free Pascal target (--fpc), and the engine views (--tokens,
// --check, --trace, --dump-table).
// Exit codes: 0 success, 1 a translation or engine error, 2 usage and I/O errors.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/Translator.h"
#include "usertypes/UserTypes.h"

namespace morvane::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitTranslationError = 1;
inline constexpr int kExitUsageOrIo = 2;

// A wrong combination of options or arguments: exit 2 with the usage hint.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file that cannot be read or written: exit 2.
class IoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Options {
  std::vector<std::string> files;  // "-" is standard input
  bool fragment = false;
  std::string typesFile;
  bool lineFeeds = false;  // --lf: lines end in LF instead of CR LF
  bool indent = false;
  std::string outputFile;
  std::string outputFolder;
  bool tokens = false;
  bool check = false;
  bool trace = false;
  std::string dumpTable;  // an embedded image item: "dfa" or "llr"
  bool quiet = false;     // no progress bar, even on a terminal
  // The real-C options.
  bool typedefNames = false;
  bool preprocess = false;
  std::vector<std::string> includeFolders;  // -I DIR
  std::vector<std::string> definitions;     // -D NAME[=VALUE]
  bool standardTypes = false;
  // The Free Pascal target (with -I, -D, --types, -o, --out-dir, -q).
  bool fpc = false;
  std::string standard;  // --std: the C standard clang reads the files in
};

// The input's bytes; "-" reads standard input. IoError on failure.
std::string readInput(const std::string& file);
// The rows of a user type file (empty for no file). IoError on failure.
UserTypeRows readUserTypes(const std::string& typesFile);
// The request for one input as the options ask: the input's text (IoError when it
// cannot be read), the fragment mode, the user type rows and the real-C options; cpp
// looks for the file's own headers in its folder (the current folder for standard
// input).
TranslationRequest translationRequest(const Options& options, const std::string& file,
                                      const UserTypeRows& userTypes);
// "FILE:LINE:OFFSET: error: MESSAGE" for an engine or preprocessor error of a
// translation; an error inside an included file names that file. A syntax error's
// note follows: "FILE:LINE:COLUMN: note: unexpected ...; expected ...".
void printResultError(const std::string& file, const TranslationResult& result);
// A translation's outcome: kExitOk for a clean one; otherwise its error on standard
// error and kExitTranslationError.
int reportOutcome(const std::string& file, const TranslationResult& result);
// The bytes with backslash, line feed, tab and CR escaped, and every other byte
// below 32 or above 126 written as \xHH.
std::string escapeText(std::string_view text);
// "FILE:LINE:OFFSET: error: MESSAGE" or, without a position, "FILE: error: MESSAGE".
void printEngineError(const std::string& file, std::int32_t line, std::int32_t offset,
                      const std::string& message);
void printError(const std::string& file, const std::string& message);

int runTranslate(const Options& options);
// The options of the classic translation that --fpc refuses: UsageError naming them.
void refuseClassicOptionsWithFpc(const Options& options);
int runFreePascal(const Options& options);
int runTokens(const Options& options);
int runCheck(const Options& options);
int runTrace(const Options& options);
int runDumpTable(const std::string& name);

}  // namespace morvane::cli
