// Harness 3: the parse image loader, then parses with the real C lexer over fixed
// texts (one clean, one that needs error recovery, one empty) by the C parser with
// its reduce actions, and by the same parser checking only.
//
// Input: the parse image.
//
// Checked on every input:
// - the loader accepts or raises code 0, 2, 4, 6, 13, 14 or 15;
// - every parse ends (the parser's step budget, not the fuzzer's timeout) with a
//   result or a listed engine code and its message; any other failure is a
//   translation error of the actions, never a crash;
// - no lexeme or stack element outlives a parse.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "cgrammar/CTables.h"
#include "fuzz/FuzzChecks.h"
#include "lexer/LexConsumer.h"
#include "lexer/Lexer.h"
#include "parser/ParseTable.h"
#include "translate/CParser.h"
#include "usertypes/UserTypes.h"

namespace {

using namespace morvane;
using morvane::fuzz::require;

constexpr std::string_view kTexts[] = {
    "typedef unsigned long ulong;\nstruct s { int a[4]; char *p; } v = { {1, 2}, 0 };\n"
    "int f(int n, ...)\n{\n  int i;\n  for (i = 0; i < n; i++) if (i & 1) continue; else n -= (char)i;\n"
    "  do { n = n ? n - 1 : 0; } while (n > 0 && !i);\n  goto end;\nend:\n  return sizeof(struct s) + "
    "f(n);\n}\n",
    "int a;\nint b c;\nvoid g() { x = ; y = 2; }\nint d;\n",
    "",
};

LexTable& cLexTable() {
  static const std::unique_ptr<LexTable> table = cgrammar::loadLexTable();
  return *table;
}

void parseWith(ParseTable& table, std::string_view text, bool checkOnly) {
  static const UserTypeTable userTypes;
  TranslationContext context;
  context.userTypes = &userTypes;
  context.editorLineCount = 10;
  context.checkOnly = checkOnly;
  {
    LexStringConsumer consumer{text};
    Lexer lexer(&consumer, &cLexTable());
    try {
      CParser parser(&lexer, &table, context);
      parser.parse();
    } catch (const EngineError& e) {
      fuzz::checkEngineFailure(e, {code::kInvalidListIndex, code::kNoTop, code::kCannotPop,
                                   code::kInvalidToken, code::kParseFailed, code::kReadPastEof,
                                   code::kInvalidElementIndex, code::kSyncErrNoToken, code::kSyncErrEof});
    } catch (const TranslationError&) {
      // A user type action reached through a foreign table: not an engine failure.
      require(!checkOnly, "a check-only parse ran an action");
    }
  }
  fuzz::checkNothingAlive("a parse");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::unique_ptr<ParseTable> table;
  try {
    table = std::make_unique<ParseTable>(std::span<const unsigned char>(data, size), "fuzz.llr");
  } catch (const EngineError& e) {
    fuzz::checkEngineFailure(
        e, {code::kErrorOpeningFile, code::kOutOfMemory, code::kInvalidLexTable, code::kInvalidListIndex,
            code::kErrorReadingTable, code::kTableTooBig, code::kParseFailed});
    return 0;
  }
  for (const std::string_view text : kTexts) {
    parseWith(*table, text, false);
    parseWith(*table, text, true);
  }
  return 0;
}
