// The Free Pascal target: C files in, Free Pascal units and a program out, whose
// build with a plain `fpc` behaves as gcc's build of the C files does. Clang reads
// and types the C; what cannot be said faithfully in Free Pascal is refused with a
// position and a reason, never guessed. This header is all a caller sees: no clang.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace morvane::fpc {

struct SourceFile {
  std::string path;      // as the user named it: used in messages ("-" for standard input)
  std::string text;      // the C text
  std::string unitName;  // the Pascal name of its unit or program; empty: from the file name
};

struct Options {
  std::vector<std::string> includeFolders;  // -I DIR
  std::vector<std::string> definitions;     // -D NAME[=VALUE]
  std::string standard = "gnu11";           // --std=STD
  std::string sourceFolder;                 // where "..." includes of standard input are looked for
  // User types: a C typedef name and the Pascal type that its uses become; no
  // declaration is written for it.
  std::vector<std::pair<std::string, std::string>> typeNames;
  bool comments = true;  // C's comments at their places in the Pascal text
  // Called now and then with 0..100; returning false cancels the run (an error "cancelled").
  std::function<bool(int percent)> progress;
};

// An error of clang or a refusal: FILE:LINE:COLUMN: error: MESSAGE. A refusal's
// message starts with kRefusalPrefix.
struct Diagnostic {
  std::string file;
  int line = 0;    // 1-based; 0 when the error has no place
  int column = 0;  // 1-based
  std::string message;
};

inline constexpr const char* kRefusalPrefix = "cannot translate to Free Pascal: ";

// One Pascal file: a unit, or the program of the file that defines main.
struct Unit {
  std::string sourcePath;  // the C file it came from
  std::string name;        // the unit or program name; its file is NAME.pas
  bool isProgram = false;
  std::string text;  // the Pascal text, lines ending in LF
  // For each Pascal line (index 0 is line 1), the C line of the source file it
  // came from, or 0 for lines of no C line (headers, declarations of the C library).
  std::vector<int> cLineOfPascalLine;
};

struct Result {
  std::vector<Unit> units;         // one per source file, in their order; empty on any error
  std::vector<Diagnostic> errors;  // clang's errors and the refusals, in order
  bool ok() const { return errors.empty(); }
};

// Translates the files together: a file that calls a function or uses a variable
// that another one defines uses that one's unit. At most one file may define main.
Result translate(const std::vector<SourceFile>& files, const Options& options);

// "FILE:LINE:COLUMN: error: MESSAGE", or "FILE: error: MESSAGE" without a place.
inline std::string formatDiagnostic(const Diagnostic& d) {
  if (d.line <= 0) return d.file + ": error: " + d.message;
  return d.file + ":" + std::to_string(d.line) + ":" + std::to_string(d.column) + ": error: " + d.message;
}

}  // namespace morvane::fpc
