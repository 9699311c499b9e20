// HelpFormatter and the help footer.
#include "cli/HelpFormatter.h"

namespace morvane::cli {

// Four usage forms. The padding of name.size()+14 puts "(-o OUT.pas | --out-dir DIR)" under the
// first argument of the --fpc line: 7 spaces, the name, then " --fpc " (7 characters).
std::string HelpFormatter::make_usage(const CLI::App*, std::string name) const {
  return "Usage: " + name + " [OPTIONS] FILE...\n       " + name +
         " --fpc [-I DIR]... [-D NAME[=VALUE]]... [--std=STD] [--types FILE] FILE.c...\n" +
         std::string(name.size() + 14, ' ') + "(-o OUT.pas | --out-dir DIR)\n       " + name +
         " --tokens|--check|--trace [--fragment] [--types FILE] FILE\n       " + name +
         " --dump-table dfa|llr\n";
}

std::string HelpFormatter::make_help(const CLI::App* app, std::string name, CLI::AppFormatMode) const {
  // One blank line before each group (CLI11's own layout puts two between groups).
  std::string text = make_description(app) + make_usage(app, name) + make_positionals(app);
  // Groups come in CLI11's order. A group with an empty name holds hidden options and is skipped,
  // and so is a group left with nothing once its positionals are filtered out.
  for (const std::string& group : app->get_groups()) {
    const auto options = app->get_options([&group](const CLI::Option* option) {
      return option->get_group() == group && option->nonpositional();
    });
    // false: these are the non-positional options, which positionals were already listed above.
    if (!group.empty() && !options.empty()) text += make_group(group, false, options);
  }
  // A single line feed separates the last group from the footer.
  return text + "\n" + make_footer(app);
}

std::string HelpFormatter::make_option_opts(const CLI::Option* option) const {
  // A positional is named by its own column; an option shows only its argument.
  if (option->get_positional() || option->get_type_size() == 0) return {};
  // The leading space keeps the argument's type name apart from the option's names.
  return " " + option->get_type_name();
}

// The raw string is printed as it stands, its indentation and last line feed included.
std::string helpFooter() {
  return R"(Examples:
  morvane-cli prog.c > prog.pas        translate one file to standard output
  morvane-cli -o prog.pas prog.c       the same, written to prog.pas
  morvane-cli --out-dir pas *.c        pas/NAME.pas for every input
  morvane-cli --fragment -             a piece of code read from standard input
  morvane-cli --check *.c              report only what cannot be translated
  morvane-cli --fpc --out-dir pas *.c  Free Pascal units and the program of main:
                                       fpc pas/main.pas builds them

Errors name the input: FILE:LINE:OFFSET: error: MESSAGE; after a syntax error
FILE:LINE:COLUMN: note: names the token met at its own place and the tokens
expected there. The Pascal text written before an error is still written.

Exit status:
  0  every input was translated (or accepted)
  1  an input could not be translated: a lexer, parser or user type error
     (with --fpc: an error of clang or a construct refused; nothing is written)
  2  a usage error, or a file that cannot be read or written
     (with --fpc also a Free Pascal module that cannot be loaded)
)";
}

}  // namespace morvane::cli
