// morvane-cli: translates C files to Pascal from the command line, and shows what
// the lexer and parser make of them.
//
//   morvane-cli [--fragment] [--types FILE] [--lf] [--indent] [-q] [-o OUT | --out-dir DIR] FILE...
//   the real-C options, with any of them: [--typedef-names] [--preprocess [-I DIR]... [-D NAME[=VALUE]]...]
//   [--std-types]
//   morvane-cli [--fragment] [--types FILE] --tokens|--check|--trace FILE
//   morvane-cli --fpc [-I DIR]... [-D NAME[=VALUE]]... [--std=STD] [--types FILE] FILE.c...
//               [-o OUT.pas | --out-dir DIR]
//   morvane-cli --dump-table dfa|llr
//   morvane-cli --version | --help
#include <CLI/CLI.hpp>
#include <algorithm>
#include <csignal>
#include <iostream>
#include <memory>

#include "MorvaneVersion.h"
#include "cgrammar/CTables.h"
#include "cli/Cli.h"
#include "cli/HelpFormatter.h"
#include "support/Memory.h"

namespace {

using namespace morvane::cli;

// Checks the option combinations before any file is read, each refusal a UsageError, and then
// hands the options to exactly one runner; without --fpc, --std is refused.
int run(const Options& options) {
  if (options.fpc)
    refuseClassicOptionsWithFpc(options);
  else if (!options.standard.empty())
    throw UsageError("--std needs --fpc");
  // Counts the mutually exclusive views; --tokens with --check gives 2 and is refused, and 0 means
  // a translation.
  const int modes = (options.tokens ? 1 : 0) + (options.check ? 1 : 0) + (options.trace ? 1 : 0) +
                    (options.dumpTable.empty() ? 0 : 1);
  if (modes > 1) throw UsageError("--tokens, --check, --trace and --dump-table exclude one another");
  if (!options.outputFile.empty() && !options.outputFolder.empty())
    throw UsageError("-o and --out-dir exclude one another");
  // Handled before the input-file checks, so --dump-table is the one mode that runs with no FILE
  // and refuses any it is given.
  if (!options.dumpTable.empty()) {
    if (!options.files.empty()) throw UsageError("--dump-table takes no input files");
    return runDumpTable(options.dumpTable);
  }
  if (options.files.empty()) throw UsageError("no input file (use - for standard input)");
  // Standard input can be consumed only once, so "-" may appear at most once among the inputs.
  if (std::count(options.files.begin(), options.files.end(), "-") > 1)
    throw UsageError("standard input (-) can be read only once");
  const bool translating = modes == 0;
  // Output shaping and output destinations only make sense for translated Pascal, so any view mode
  // combined with them is refused.
  if (!translating &&
      (options.lineFeeds || options.indent || !options.outputFile.empty() || !options.outputFolder.empty()))
    throw UsageError("--lf, --indent, -o and --out-dir apply to translations only");
  // A single -o file cannot hold two translations: "a.c b.c -o x.pas" is refused here, and
  // --out-dir covers that case.
  if (!options.outputFile.empty() && options.files.size() != 1)
    throw UsageError("-o takes exactly one input file; use --out-dir for several");
  // The include folders and macro definitions are used only by a preprocessing step, which
  // --preprocess or --fpc turns on.
  if (!options.preprocess && !options.fpc &&
      (!options.includeFolders.empty() || !options.definitions.empty()))
    throw UsageError("-I and -D need --preprocess or --fpc");
  // --fpc is tested first and is not part of the mode count, so with --fpc set the view flags are
  // never dispatched here.
  if (options.fpc) return runFreePascal(options);
  if (options.tokens) return runTokens(options);
  if (options.check) return runCheck(options);
  if (options.trace) return runTrace(options);
  return runTranslate(options);
}

// Binds every command-line switch to a field of `options`, which must outlive the parse; the group
// names become the headings of the help text.
void addOptions(CLI::App& app, Options& options) {
  app.formatter(std::make_shared<HelpFormatter>());
  app.footer(helpFooter());
  // The positional FILE arguments are listed under "Arguments" rather than the library's default
  // heading.
  app.get_formatter()->label("Positionals", "Arguments");
  app.get_formatter()->column_width(24);

  // Every positional argument is collected here, in command-line order, so several inputs become
  // several translations.
  app.add_option("FILE", options.files, "C files to read; - reads standard input");

  const std::string translation = "Translation";
  app.add_flag("--fragment", options.fragment, "the text is a piece of code (the body of a procedure)")
      ->group(translation);
  app.add_option("--types", options.typesFile, "user type file: C name and Pascal name, one line each")
      ->type_name("FILE")
      ->group(translation);
  app.add_flag("--lf", options.lineFeeds, "end the Pascal lines with LF instead of CR LF")
      ->group(translation);
  app.add_flag("--indent", options.indent, "indent the Pascal text")->group(translation);
  app.add_option("-o,--output", options.outputFile,
                 "write the Pascal text to this file (with --fpc, - is standard output)")
      ->type_name("OUT")
      ->group(translation);
  app.add_option("--out-dir", options.outputFolder,
                 "write DIR/<input name>.pas for every input (--fpc: DIR/<unit>.pas)")
      ->type_name("DIR")
      ->group(translation);
  app.add_flag("-q,--quiet", options.quiet, "no progress bar (shown on a terminal for inputs over 4 MiB)")
      ->group(translation);

  const std::string realC = "Real C files";
  app.add_flag("--typedef-names", options.typedefNames, "recognise the names that typedef declares")
      ->group(realC);
  app.add_flag("--preprocess", options.preprocess,
               "run the C preprocessor (cpp) first; #include <...> of the C library is not expanded")
      ->group(realC);
  // One value per -I or -D: the input files come after them.
  app.add_option("-I", options.includeFolders, "with --preprocess or --fpc: a folder for the included files")
      ->type_name("DIR")
      ->allow_extra_args(false)
      ->group(realC);
  app.add_option("-D", options.definitions, "with --preprocess or --fpc: define a macro")
      ->type_name("NAME[=VALUE]")
      ->allow_extra_args(false)
      ->group(realC);
  app.add_flag("--std-types", options.standardTypes, "use the standard C types (size_t, int32_t, FILE...)")
      ->group(realC);

  const std::string freePascal = "Free Pascal";
  app.add_flag("--fpc", options.fpc,
               "translate into Free Pascal units and a program that fpc builds (clang reads the C)")
      ->group(freePascal);
  app.add_option("--std", options.standard, "with --fpc: the C standard of the files (default gnu11)")
      ->type_name("STD")
      ->group(freePascal);

  const std::string views = "Engine views";
  app.add_flag("--tokens", options.tokens, "print the lexemes: LINE OFFSET TOKEN TEXT")->group(views);
  app.add_flag("--check", options.check, "lex and parse only; silent when the text is accepted")
      ->group(views);
  app.add_flag("--trace", options.trace, "print every parser action: shift, reduce, accept")->group(views);
  // Only the two embedded image names are accepted; the empty validator description keeps the
  // member list out of the help line, whose type name already shows it.
  app.add_option("--dump-table", options.dumpTable, "write the embedded table image to standard output")
      ->check(CLI::IsMember(std::vector<std::string>{morvane::cgrammar::kLexImageItem,
                                                     morvane::cgrammar::kParseImageItem})
                  .description(""))
      ->type_name("dfa|llr")
      ->group(views);

  const std::string other = "Other";
  // Help and version are grouped under "Other" so that they print after the translation and view
  // options.
  app.set_help_flag("-h,--help", "print this help and exit")->group(other);
  app.set_version_flag("--version", morvane::versionLine("morvane-cli"), "print the version and exit")
      ->group(other);
}

}  // namespace

int main(int argc, char** argv) {
  morvane::useSystemMemoryForLargeBuffers();
  // Past the file size limit (ulimit -f) a write fails with EFBIG and is reported,
  // the temporary file removed, instead of the program being killed half-way.
  std::signal(SIGXFSZ, SIG_IGN);
  // Filled in by app.parse through the bindings made in addOptions.
  Options options;
  CLI::App app{"Translates C source text into Pascal source text.", "morvane-cli"};
  addOptions(app, options);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // Help and version requests arrive as exceptions; app.exit prints the text and returns the
    // library's exit code for them.
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // Any other command-line error is reported with a pointer to --help and gives the usage-or-I/O
    // exit code.
    std::cerr << "morvane-cli: " << e.what() << "\nRun with --help for more information.\n";
    return kExitUsageOrIo;
  }

  try {
    // run's return value, the worst outcome over all inputs for a translation, becomes the process
    // exit code.
    return run(options);
  } catch (const UsageError& e) {
    // Only usage errors add the --help hint; I/O errors and any other exception are printed alone,
    // and all three share kExitUsageOrIo.
    std::cerr << "morvane-cli: " << e.what() << "\nRun with --help for more information.\n";
    return kExitUsageOrIo;
  } catch (const IoError& e) {
    std::cerr << "morvane-cli: " << e.what() << "\n";
    return kExitUsageOrIo;
  } catch (const std::exception& e) {
    std::cerr << "morvane-cli: " << e.what() << "\n";
    return kExitUsageOrIo;
  }
}
