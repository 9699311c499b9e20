// Runs a program as a child process, without a shell: the input text on its
// standard input, its standard output and standard error read whole, its exit
// status. The preprocessor step uses it to run cpp.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

// The program could not be started: not found on PATH, or not executable.
class ProgramNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ProgramRun {
  std::string program;                   // a name looked up on PATH, or a path
  std::vector<std::string> arguments;    // without the program name
  std::string input;                     // written to standard input, which is then closed
  std::string workingFolder;             // empty: the caller's
  std::vector<std::string> environment;  // NAME=VALUE set for the child on top of the caller's
};

struct ProgramResult {
  int exitCode = 0;  // the exit status; 128 + the signal number when a signal ended it
  std::string output;
  std::string errors;
};

// Runs the program to its end. ProgramNotFound when it cannot be started;
// std::runtime_error for a failure of the pipes or of the wait.
ProgramResult runProgram(const ProgramRun& run);

}  // namespace morvane
