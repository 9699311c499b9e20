// Where morvane-cli's outputs go and what keeps them off the run's inputs: an output
// that is an input (by any name or link) or a file the input includes is refused
// before anything is written; devices and pipes are written as they are.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Cli.h"

namespace morvane::cli {

// IoError when standard output cannot take the bytes.
void writeStandardOutput(std::string_view bytes);

// An output that is one of the run's inputs (the C files, standard input, the type
// file), by the same name or through another path or a link, would lose it: IoError,
// before anything is written.
void refuseOutputsOverInputs(const Options& options, const std::vector<std::filesystem::path>& outputs);

// The files that only the preprocessor found, by their #include lines, are known
// after the translation: IoError when the output is one of them.
void refuseOutputOverIncludedFile(const std::filesystem::path& output, const std::string& input,
                                  const std::vector<std::string>& includedFiles);

}  // namespace morvane::cli
