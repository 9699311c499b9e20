// morvane-cli's --help: the option table as CLI11 builds it, without the notes it
// would add on its own (validator lists, "Excludes:", repeated argument names), with
// the usage lines, examples and exit codes written for people.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace morvane::cli {

class HelpFormatter : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App* app, std::string name) const override;
  std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override;
  std::string make_option_opts(const CLI::Option* option) const override;
};

// The text after the option table: examples and exit codes.
std::string helpFooter();

}  // namespace morvane::cli
