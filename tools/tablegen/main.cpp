// morvane-tablegen: builds the lexer and parse table images from their definitions
// and prints the counts of an image.
//
//   morvane-tablegen lexer DEFINITION -o IMAGE
//   morvane-tablegen parser GRAMMAR [--tokens DEFINITION] -o IMAGE [--names-cpp FILE]
//                    [--symbols-h FILE] [--report FILE]
//   morvane-tablegen --stats IMAGE
//
// Outputs are written atomically and left alone when their bytes did not change.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lexer/LexTableFormat.h"
#include "parser/ParseTableFormat.h"
#include "support/FileIO.h"
#include "support/LittleEndian.h"
#include "tools/tablegen/LalrGen.h"
#include "tools/tablegen/LexerGen.h"

namespace {

using morvane::tablegen::DefinitionError;
namespace fs = std::filesystem;

// Printed after the message of every UsageError, and never for any other failure.
constexpr const char* kUsage =
    "usage: morvane-tablegen lexer DEFINITION -o IMAGE\n"
    "       morvane-tablegen parser GRAMMAR [--tokens DEFINITION] -o IMAGE [--names-cpp FILE]\n"
    "                        [--symbols-h FILE] [--report FILE]\n"
    "       morvane-tablegen --stats IMAGE\n";

// Kept apart from other exceptions only so that main adds kUsage to its message; both kinds end
// with exit code 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Serves both for reading the inputs and for reading the old bytes of an output in writeFile;
// whatever readFileBytes throws reaches main unless writeFile catches it.
std::string readFile(const std::string& path) { return morvane::readFileBytes(path); }

// An output whose bytes did not change is left alone, so the build does not redo
// what depends on it; otherwise it is replaced atomically.
void writeFile(const std::string& path, std::string_view bytes) {
  // The error_code form of is_regular_file does not throw: a missing path, a directory or a failed
  // query all count as no regular file and go straight to the atomic write.
  std::error_code ec;
  if (fs::is_regular_file(path, ec)) {
    // A failed read of the old output is swallowed, so an unreadable file is replaced instead of
    // stopping the run.
    try {
      if (readFile(path) == bytes) return;
    } catch (const std::exception&) {
    }
  }
  morvane::writeFileAtomically(path, bytes);
}

// A view over the vector's bytes, with no copy. It is valid only while the vector lives; for the
// temporaries passed in run, that is until the writeFile call ends.
std::string_view asText(const std::vector<unsigned char>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

int stats(const std::string& path) {
  const std::string image = readFile(path);
  const auto* data = reinterpret_cast<const unsigned char*>(image.data());
  const std::span<const unsigned char> bytes(data, image.size());
  // The lexer magic is tested first and only when the image has at least 8 bytes; the parse table
  // magic needs at least 4. A file matching neither throws, and main reports that with exit code
  // 2.
  if (bytes.size() >= 8 && morvane::readLe32(data + morvane::kLexFileMagic) == morvane::kLexTableMagic) {
    std::cout << morvane::tablegen::lexerImageStats(bytes);
  } else if (bytes.size() >= 4 &&
             morvane::readLe32(data + morvane::kParseMagic) == morvane::kParseTableMagic) {
    std::cout << morvane::tablegen::parserImageStats(bytes);
  } else {
    throw std::runtime_error(path + ": neither a lexer nor a parse table image");
  }
  return 0;
}

// Returns 0 on success and 1 for a definition error; usage, file and other failures are thrown to
// main. --stats is taken only with exactly one file. Otherwise the command and the input come
// first, and the options follow in any order, with a repeated option keeping its last value.
int run(const std::vector<std::string>& args) {
  if (args.size() == 2 && args[0] == "--stats") return stats(args[1]);
  if (args.size() < 2) throw UsageError("missing arguments");
  const std::string& command = args[0];
  const std::string& input = args[1];
  std::string output, namesCpp, symbolsHeader, report, tokens;
  for (std::size_t i = 2; i < args.size(); ++i) {
    // Advances the loop index past the file name, so the name is not read as an option on the next
    // turn.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a file name");
      return args[++i];
    };
    // Only -o is accepted for lexer; the other four options are taken only for parser, so for
    // lexer they are unknown options.
    if (args[i] == "-o") {
      output = value();
    } else if (args[i] == "--names-cpp" && command == "parser") {
      namesCpp = value();
    } else if (args[i] == "--report" && command == "parser") {
      report = value();
    } else if (args[i] == "--symbols-h" && command == "parser") {
      symbolsHeader = value();
    } else if (args[i] == "--tokens" && command == "parser") {
      tokens = value();
    } else {
      throw UsageError("unknown option " + args[i]);
    }
  }
  // Checked before the input is read and before the command is tested, so a bad command without -o
  // is reported as a missing -o.
  if (output.empty()) throw UsageError("-o IMAGE is required");

  // Read outside the try: a read failure is no DefinitionError, so it reaches main.
  const std::string text = readFile(input);
  try {
    if (command == "lexer") {
      writeFile(output, asText(morvane::tablegen::buildLexerImage(text)));
    } else if (command == "parser") {
      // Without --tokens, the token definition passed on is an empty string.
      const auto tables =
          morvane::tablegen::buildParserTables(text, tokens.empty() ? std::string() : readFile(tokens));
      // Outputs are written one by one; if a later write throws, the earlier ones stay written.
      writeFile(output, asText(tables.image));
      if (!namesCpp.empty()) writeFile(namesCpp, tables.namesCpp);
      if (!symbolsHeader.empty()) writeFile(symbolsHeader, tables.symbolsHeader);
      if (!report.empty()) writeFile(report, tables.report);
    } else {
      throw UsageError("unknown command " + command);
    }
  } catch (const DefinitionError& e) {
    // GNU style, so editors can jump to the fault.
    if (e.line() > 0)
      std::cerr << input << ":" << e.line();
    else
      std::cerr << input;
    std::cerr << ": error: " << e.message() << "\n";
    // Exit code 1 keeps definition errors apart from usage and other failures, which main ends
    // with 2.
    return 1;
  }
  return 0;
}

}  // namespace

// The program name is left out, so run sees args[0] as the command or as --stats.
int main(int argc, char** argv) {
  try {
    return run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& e) {
    std::cerr << "morvane-tablegen: " << e.what() << "\n" << kUsage;
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "morvane-tablegen: " << e.what() << "\n";
    return 2;
  }
}
